#include "windows/qttranslation.h"

#include <QCoreApplication>

// The program ships Qt's translations in a folder beside itself, as it ships
// Qt's libraries; Qt's own translations folder lies outside the program's.
QString QtTranslation::folder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}
