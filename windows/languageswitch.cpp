#include "windows/languageswitch.h"

#include "settings/languagesetting.h"
#include "textdata/databaseloader.h"
#include "textdata/datapack.h"
#include "textdata/loadbuffer.h"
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

struct LanguageTexts {
    Language language;
    QString titleWord;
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

const LanguageTexts &turkishTexts()
{
    static const LanguageTexts texts{
        Language::Turkish,
        TitleWords::Turkish,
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
    return texts;
}

const LanguageTexts &englishTexts()
{
    static const LanguageTexts texts{
        Language::English,
        TitleWords::English,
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
    return texts;
}

void applyLanguage(const LanguageTexts &texts)
{
    TextStore &store = TextStore::shared();
    Form2 &reader = forms().Form2.get();
    Form1 &suraList = forms().Form1.get();

    store.TitleWord = texts.titleWord;
    reader.setWindowTitle(store.TitleWord);

    reader.MDivet->setTitle(store.TitleWord);
    reader.MDil->setTitle(texts.languageMenu);
    reader.MSA->setText(texts.nextVerse);
    reader.MOA->setText(texts.previousVerse);
    reader.MSB->setText(texts.suraInformation);
    reader.MAbout->setText(texts.about);
    reader.MExit->setText(texts.exit);
    reader.MTrk->setText(texts.turkish);
    reader.MEng->setText(texts.english);
    reader.MFind->setText(texts.find);

    reader.RichTextBox1->setPlainText(QString());
    suraList.setWindowTitle(texts.suraListCaption);
    AccessibleNames::renameAll();
    suraList.List1->clear();

    store.eraseTextTables();
    store.LoadRow = 1;
    store.VerseOffset = 0;
    {
        // The sura load reads the file again, into the memory the verse
        // load has already touched.
        const LoadBuffer::KeepBetweenLoads keep;
        LoadVerses(texts.language);
        LoadSuras(texts.language);
    }

    QStringList names;
    for (int sura = 1; sura <= DataPack::Suras; ++sura)
        names.append(TrimSpaces(store.SuraName(sura)));
    suraList.List1->addItems(names);

    SaveLanguage();
}

} // namespace

void ApplyTurkish()
{
    applyLanguage(turkishTexts());
}

void ApplyEnglish()
{
    applyLanguage(englishTexts());
}
