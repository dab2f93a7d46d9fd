#include "windows/qttranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

void QtTranslation::install(QCoreApplication &application)
{
    // The first of the user's languages that Qt has a translation for,
    // qtbase_tr.qm for Turkish; load() says nothing when there is none.
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), folder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
