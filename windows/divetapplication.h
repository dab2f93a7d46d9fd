#pragma once

#include <QApplication>

// The application object: every event goes through notify(), so a
// FatalError raised by any handler is caught here, at one place, and
// takes the fatal-error path; so does memory running out (Out of memory).
class DivetApplication : public QApplication {
    Q_OBJECT

public:
    DivetApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Loads the start-up window, whose load handler brings the program up.
    // False when that failed and the program has already ended.
    static bool startUp();
};
