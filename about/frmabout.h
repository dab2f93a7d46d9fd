#pragma once

#include <QLabel>
#include <QWidget>

class CommandButton;

// A label that reports a left click anywhere on its area, and Enter or
// Space while it has the focus, which it takes from the Tab key only.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};

// The About window: program name and version, a photograph, the credits,
// and the author's e-mail and web addresses; a click on the web line, or
// Enter or Space on it, opens the address in the default browser.
class frmAbout : public QWidget {
    Q_OBJECT

public:
    static const QString WebAddress;
    static const QString EmailAddress;

    frmAbout();

    void Form_Load();
    void Label4_Click();
    void Command1_Click();

    QLabel *Label1;          // heading: program name and version
    QLabel *Image2;          // the photograph
    QLabel *Label2;          // the credits
    QLabel *Label3;          // the e-mail address
    ClickableLabel *Label4;  // the web address, opened by a click or a key
    CommandButton *Command1; // "Tamam": closes the window
};
