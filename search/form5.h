#pragma once

#include "textdata/int16.h"

#include <QWidget>

class CommandButton;
class QLineEdit;

// The search dialog: the user types the text to look for and starts the
// verse search with Enter or "Ara".
class Form5 : public QWidget {
    Q_OBJECT

public:
    Form5();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    // Enter (key code 13) starts the search; the key is not consumed.
    void Text1_KeyPress(int keyAscii);

    // Searches SearchTerm in every verse and lists the hits in Form4.
    void MsgFind();

    // The text to search for, copied from Text1 when a search is started.
    QString SearchTerm;
    QLineEdit *Text1;        // the text to look for
    CommandButton *Command1; // "â": adds the letter â to the text
    CommandButton *Command2; // "Ara": starts the search

    // Lines the current search has added to the results list.
    Int16 ResultCount;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startSearch();
};
