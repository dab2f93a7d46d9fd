#pragma once

#include <QPushButton>

// A command button as users of classic desktop programs know it: Space,
// Return and Enter press it while it has the focus, and a dotted focus
// rectangle inside its face shows that it has.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
