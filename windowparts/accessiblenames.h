#pragma once

#include <QString>

class QWidget;

// What a screen reader speaks for the controls, in the active language:
// Turkish while Turkish or no language is applied, English while English is.
namespace AccessibleNames {

// Gives `control` a name in both languages and names it now.
void name(QWidget *control, const QString &turkish, const QString &english);

// The same for a description, spoken after the name: for a control whose
// own text is what the reader wants to hear first, such as a count.
void describe(QWidget *control, const QString &turkish, const QString &english);

// Renames every named or described control of every window to the active
// language.
void renameAll();

} // namespace AccessibleNames
