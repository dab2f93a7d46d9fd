#pragma once

#include <QString>

class QCoreApplication;

// The words Qt itself supplies (a message box's buttons, the edit menu of a
// text box) in the user's language: Qt's own translation for the system's
// language, installed before any window is made. Where Qt has none for that
// language, its words stay English and nothing is said.
namespace QtTranslation {
void install(QCoreApplication &application);

// The folder Qt's translations are found in: Qt's own on Linux, the folder
// "translations" beside the program on Windows.
QString folder();
}
