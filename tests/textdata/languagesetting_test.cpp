#include "textdata/languagesetting.h"

#include "tests/common/programfolderscope.h"
#include "textdata/fatalerror.h"
#include "textdata/programfolder.h"
#include "textdata/textstore.h"

#include <QDir>
#include <QtTest>

namespace {
const QString SettingsFile = QStringLiteral("divet.dat");

QByteArray record(const QByteArray &word)
{
    return QByteArray(1, char(word.size() & 0xFF)) + char(word.size() >> 8) + word;
}

int fatalNumber(void (*procedure)())
{
    try {
        procedure();
    } catch (const FatalError &e) {
        return e.number();
    }
    return 0;
}
} // namespace

class LanguageSettingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { TextStore::shared().TitleWord = QStringLiteral("stale"); }

    void load_data();
    void load();
    void loadCreatesMissingFileEmpty();
    void saveWritesInPlaceAndKeepsTail_data();
    void saveWritesInPlaceAndKeepsTail();
    void switchIsReadBack();
    void unusablePathIsFatal_data();
    void unusablePathIsFatal();
};

void LanguageSettingTest::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::newRow("Turkish") << record("Divet") << "Divet";
    QTest::newRow("English") << record("Dovet") << "Dovet";
    QTest::newRow("lower case") << record("divet") << "divet";
    QTest::newRow("trailing space") << record("Divet ") << "Divet ";
    QTest::newRow("bytes after the word") << record("Dovet") + "Divet junk" << "Dovet";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("length byte only") << QByteArray("\x05", 1) << "";
    QTest::newRow("length beyond the end") << QByteArray("\x09\x00", 2) + "Div" << "Div";
    QTest::newRow("code page 1254") << record("D\xDDvet") << QString::fromUtf8("Dİvet");
}

void LanguageSettingTest::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    ProgramFolderScope folder;
    folder.writeFile(SettingsFile, content);
    LoadLanguage();
    QCOMPARE(TextStore::shared().TitleWord, word);
    QCOMPARE(folder.readFile(SettingsFile), content); // reading never writes
}

void LanguageSettingTest::loadCreatesMissingFileEmpty()
{
    ProgramFolderScope folder;
    LoadLanguage();
    QCOMPARE(TextStore::shared().TitleWord, QString());
    QVERIFY(QFile::exists(folder.file(SettingsFile)));
    QCOMPARE(QFileInfo(folder.file(SettingsFile)).size(), 0);
}

void LanguageSettingTest::saveWritesInPlaceAndKeepsTail_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing file") << QByteArray() << record("Dovet");
    QTest::newRow("empty file") << QByteArray("") << record("Dovet");
    QTest::newRow("switch from Turkish") << record("Divet") << record("Dovet");
    QTest::newRow("longer file keeps its tail")
        << record("Divet") + QByteArray("tail\0bytes", 10) << record("Dovet") + QByteArray("tail\0bytes", 10);
    QTest::newRow("longer word before") << record("Divet Divet") << record("Dovet") + " Divet";
}

void LanguageSettingTest::saveWritesInPlaceAndKeepsTail()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ProgramFolderScope folder;
    if (!before.isNull())
        folder.writeFile(SettingsFile, before);
    TextStore::shared().TitleWord = TitleWords::English;
    SaveLanguage();
    QCOMPARE(folder.readFile(SettingsFile), after);
}

void LanguageSettingTest::switchIsReadBack()
{
    ProgramFolderScope folder;
    for (const QString &word : {TitleWords::Turkish, TitleWords::English, TitleWords::Turkish}) {
        TextStore::shared().TitleWord = word;
        SaveLanguage();
        TextStore::shared().TitleWord.clear();
        LoadLanguage();
        QCOMPARE(TextStore::shared().TitleWord, word);
        QCOMPARE(folder.readFile(SettingsFile), record(word.toLatin1()));
    }
}

void LanguageSettingTest::unusablePathIsFatal_data()
{
    QTest::addColumn<bool>("settingsIsFolder");
    QTest::newRow("program folder missing") << false;
    QTest::newRow("divet.dat is a folder") << true;
}

void LanguageSettingTest::unusablePathIsFatal()
{
    QFETCH(bool, settingsIsFolder);
    ProgramFolderScope folder;
    if (settingsIsFolder)
        QVERIFY(QDir(folder.path()).mkdir(SettingsFile));
    else
        ProgramFolder::redirect(folder.file(QStringLiteral("no such folder")));

    QCOMPARE(fatalNumber(LoadLanguage), 75);
    TextStore::shared().TitleWord = TitleWords::Turkish;
    QCOMPARE(fatalNumber(SaveLanguage), 75);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("no such folder"))));
}

QTEST_GUILESS_MAIN(LanguageSettingTest)
#include "languagesetting_test.moc"
