#include "windows/qttranslation.h"

#include <QLibraryInfo>

// Debian's Qt keeps its translations in its own folder
// (/usr/share/qt6/translations, from qt6-translations-l10n).
QString QtTranslation::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
