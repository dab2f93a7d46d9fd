#pragma once

#include "search/versesearch.h"

#include <QWidget>

class QLabel;
class ListBox;
class QPlainTextEdit;

// The results window: one line per hit of the latest search, the number of
// hits, and the verse of the selected line.
class Form4 : public QWidget {
    Q_OBJECT

public:
    Form4();

    void Form_Load();
    // The selected line p shows the verse of hit p + 1.
    void List1_Click();
    // Enter or a double click on a line, which selects it: the reader shows
    // the hit's verse, its sura chosen in the sura list, to read on from there.
    void List1_DblClick();

    ListBox *List1;        // one line per hit
    QPlainTextEdit *Text1; // the verse of the selected line
    QLabel *Label1;        // the number of hits

    // The hits of the latest search, which lists them: line p is hit p + 1.
    VerseSearch::Hits Hits;
};
