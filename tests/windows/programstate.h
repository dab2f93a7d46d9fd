#pragma once

#include "tests/common/programfolderscope.h"

#include <QByteArray>
#include <QStringList>

class Form1;
class Form2;
class QAction;
class QWidget;

// One test's program, fresh: an empty program folder, an empty text store,
// no windows, the program running, and fatal-error messages recorded here
// instead of shown in a message box. The destructor lets every window go.
class ProgramState {
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    const ProgramFolderScope &folder() const { return m_folder; }

    // Record 1 of "divet.dat" holding the word; readSetting() gives the
    // file's bytes (empty when it is missing).
    void writeSetting(const QString &titleWord) const;
    // The same word in a record whose length runs two bytes past the file's
    // end: the word loads as it stands, and any save of it rewrites the
    // length, so a stray save shows in the file's bytes.
    void writeSettingASaveWouldRewrite(const QString &titleWord) const;
    QByteArray readSetting() const;
    bool settingExists() const;

    // Runs the start-up as the program does; false when it ended the program.
    bool startUp() const;

    QStringList messages; // fatal-error messages, in order

private:
    ProgramFolderScope m_folder;
};

// The two main windows of a started program.
Form1 &suraList();
Form2 &reader();

// Input as the user gives it.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Opens the reader's menu with the mouse and clicks the item (through the
// language submenu for MTrk and MEng).
void chooseMenuItem(QAction *item);
// Makes the window the active one, as a click on its title bar does.
bool activate(QWidget *window);
// Hands pending deletions to the event loop.
void flushDeletions();
