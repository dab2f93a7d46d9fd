#pragma once

#include <QPlainTextEdit>

// A multi-line text box in which Tab and Shift+Tab move the focus along the
// window's tab order and never type a tab, also when the box is the
// window's only stop.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
