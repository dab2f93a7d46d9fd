#pragma once

#include <QLabel>
#include <QWidget>

class CommandButton;

// A label that reports a left click anywhere on its area.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// The About window: program name and version, a photograph, the credits,
// and the author's e-mail and web addresses; a click on the web line opens
// the address in the default browser.
class frmAbout : public QWidget {
    Q_OBJECT

public:
    static const QString WebAddress;
    static const QString EmailAddress;

    frmAbout();

    void Form_Load();
    void Label4_Click();
    void Command1_Click();

    QLabel *Label1;
    QLabel *Image2;
    QLabel *Label2;
    QLabel *Label3;
    ClickableLabel *Label4;
    CommandButton *Command1;
};
