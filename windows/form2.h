#pragma once

#include "textdata/int16.h"

#include <QMainWindow>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QTextEdit;

// The reader window, the program's main window: one verse at a time, the
// sura and its verse count in the caption, and the menu with the program's
// commands. F1/F2 walk back and forth inside the sura chosen in the sura
// list; closing the window ends the program.
class Form2 : public QMainWindow {
    Q_OBJECT

public:
    Form2();

    // The client area under the menu bar, as laid out: the largest area
    // that shows the background picture when the program starts.
    static QSize clientAreaSize();

    // Makes the window smaller where its frame is larger than `frame`: the
    // client area and the verse box lose the same, the verse box keeps its
    // place.
    void fitWithin(QSize frame);

    void Form_Load();
    void MSA_Click();   // next verse
    void MOA_Click();   // previous verse
    void MSB_Click();   // sura information
    void MFind_Click(); // find
    void MAbout_Click();
    void MTrk_Click();
    void MEng_Click();
    void MExit_Click();
    // The window is closing: the whole program goes.
    void Form_Unload();
    // A result opened in the results window: the sura in row listPosition
    // is chosen in the sura list as a click chooses it, then verse number
    // `verse` is shown, and F1/F2 go on from it.
    void OpenVerse(int listPosition, int verse);
    // The sura in row listPosition of the sura list chosen: its first verse
    // shown, its name and verse count in the caption.
    void StartSura(int listPosition);
    // A language applied: the verse box empty and the reading back at the
    // start, until a sura is chosen.
    void ClearReading();

    // The shown verse's place inside the sura selected in the sura list,
    // 0-based.
    Int16 VerseOffset;
    // The word the caption starts with: the applied language's title word,
    // or before any language the word the setting file held.
    QString TitleWord;

    QTextEdit *RichTextBox1;

    QMenu *MDivet;
    QAction *MOA;
    QAction *MSA;
    QMenu *MDil;
    QAction *MTrk;
    QAction *MEng;
    QAction *MSB;
    QAction *MFind;
    QAction *MAbout;
    QAction *MExit;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Ctrl+C in the verse box with nothing selected copies the verse with
    // its reference; with a selection the box copies the selection.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption,
                         void (Form2::*handler)(), QKeySequence shortcut = {});
    void showVerse(int listPosition);
    void showCaption(int listPosition);

    bool m_placed = false;
};
