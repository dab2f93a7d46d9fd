/*
 * Holds one caption table per language. ApplyLanguage takes the Turkish table for Turkish and the
 * English one for anything else. It relabels the reader's menu, empties the reader and the sura
 * list, and replaces the stored texts with the newly loaded ones. Accessible names are then
 * renamed, and the list is refilled from the new texts. The language is saved last, so it is
 * stored only once everything else is done.
 */
#include "windows/languageswitch.h"

#include "settings/languagesetting.h"
#include "textdata/datapack.h"
#include "textdata/textsloading.h"
#include "textdata/textstore.h"
#include "windowparts/accessiblenames.h"
#include "windowparts/forms.h"
#include "windowparts/listbox.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/readercaption.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTextEdit>

namespace {

// The captions a language switch sets.
struct Captions {
    QString languageMenu;
    QString nextVerse;
    QString previousVerse;
    QString suraInformation;
    QString about;
    QString exit;
    QString turkish;
    QString english;
    QString find;
    QString suraListCaption;
};

const Captions &turkishCaptions()
{
    static const Captions captions{
        QStringLiteral("Dil"),
        QStringLiteral("Sonraki Ayet"),
        QStringLiteral("Önceki Ayet"),
        QStringLiteral("Sure Bilgisi"),
        QStringLiteral("Hakkında"),
        QStringLiteral("Çıkış"),
        QStringLiteral("Türkçe"),
        QStringLiteral("İngilizce"),
        QStringLiteral("Bul"),
        QStringLiteral("Sureler"),
    };
    return captions;
}

const Captions &englishCaptions()
{
    static const Captions captions{
        QStringLiteral("Language"),
        QStringLiteral("Next Verse"),
        QStringLiteral("Previous Verse"),
        QStringLiteral("Sura Information"),
        QStringLiteral("About"),
        QStringLiteral("Exit"),
        QStringLiteral("Turkish"),
        QStringLiteral("English"),
        QStringLiteral("Find"),
        QStringLiteral("Sura"),
    };
    return captions;
}

} // namespace

void ApplyLanguage(Language language)
{
    // The language's texts are loaded here and now, then applied like texts loaded ahead of time.
    ApplyLanguage(TextsLoading::inPlace(language));
}

void ApplyLanguage(TextsLoading texts)
{
    const Language language = texts.language();
    const Captions &captions = language == Language::Turkish ? turkishCaptions() : englishCaptions();
    const QString &titleWord = TitleWords::of(language);
    Form2 &reader = forms().Form2.get();
    Form1 &suraList = forms().Form1.get();

    reader.TitleWord = titleWord;
    reader.setWindowTitle(titleWord);

    // The menu's title is the language's title word, the same word the reader's caption starts
    // with.
    reader.MDivet->setTitle(titleWord);
    reader.MDil->setTitle(captions.languageMenu);
    reader.MSA->setText(captions.nextVerse);
    reader.MOA->setText(captions.previousVerse);
    reader.MSB->setText(captions.suraInformation);
    reader.MAbout->setText(captions.about);
    reader.MExit->setText(captions.exit);
    reader.MTrk->setText(captions.turkish);
    reader.MEng->setText(captions.english);
    reader.MFind->setText(captions.find);

    // Resets VerseOffset, so an offset into a sura of the old language cannot carry over.
    reader.ClearReading();
    suraList.setWindowTitle(captions.suraListCaption);
    // The list is emptied while the old texts are still stored, so no row stands for texts about
    // to go.
    suraList.List1->clear();

    TextStore::erase();
    // take() hands the loaded texts over; everything after this reads the new ones from TextStore.
    TextStore::replace(texts.take());
    // Every control's name in the language now loaded.
    AccessibleNames::renameAll();

    const Texts &loaded = TextStore::texts();
    QStringList names;
    // Suras are numbered from 1, so row p holds sura p + 1, as SuraOf expects.
    for (int sura = 1; sura <= DataPack::Suras; ++sura)
        names.append(TrimSpaces(loaded.SuraName(sura)));
    suraList.List1->addItems(names);

    // Saved only after the switch is complete.
    SaveLanguage(language);
}

void ApplyTurkish()
{
    ApplyLanguage(Language::Turkish);
}

void ApplyEnglish()
{
    ApplyLanguage(Language::English);
}
