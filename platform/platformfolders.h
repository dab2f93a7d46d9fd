#pragma once

#include <QString>

// What the system says about the folders the settings file may live in.
namespace PlatformFolders {

// The folder of the program's own settings in the user's part of the
// system: ~/.config/divet (under XDG_CONFIG_HOME), or on Windows Divet in
// the user's application-data folder (%APPDATA%).
QString userSettings();

// Whether the program may write into `folder`. Only a folder that refuses
// writing counts: any other trouble with it (such as a folder that is gone)
// surfaces where a file in it is opened.
bool writable(const QString &folder);

}
