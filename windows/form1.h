#pragma once

#include "windowparts/picturearea.h"

class ListBox;
class QLabel;

// The sura list window and the program's start-up window: one row per sura
// of the active language. Choosing a row shows the sura's first verse in the
// reader. Its load handler brings the program up; closing it ends the
// program.
class Form1 : public PictureArea {
    Q_OBJECT

public:
    Form1();

    // The start-up sequence.
    void Form_Load();
    // A row was chosen, by mouse or arrow key.
    void List1_Click();
    // The window is closing: the whole program goes.
    void Form_Unload();

    ListBox *List1; // the sura names
    QLabel *Picon; // lies beyond the right edge: never seen, and takes no focus

protected:
    void closeEvent(QCloseEvent *event) override;
};
