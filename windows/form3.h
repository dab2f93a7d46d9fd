#pragma once

#include "textdata/surainfofile.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QPlainTextEdit;

// The sura information window: the background text of the sura selected in
// the sura list, read afresh from "sureler.dat" at every load. Turkish only;
// under English it shows an apology.
class Form3 : public QMainWindow {
    Q_OBJECT

public:
    Form3();

    void Form_Load();
    void MClose_Click();
    // Reads the information file into InfoRecord.
    void SU();

    QPlainTextEdit *Text1; // the sura's background text
    QMenu *MMenu;
    QAction *MClose;

    SuraInfoTable Info; // InfoRecord, InfoNext, InfoText
};
