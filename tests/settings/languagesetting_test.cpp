/*
 * Tests LoadLanguage and SaveLanguage against divet.dat, kept either in a program folder that
 * ProgramFolderScope redirects or in a per-user configuration folder that UserSettingsScope sets
 * up. Each slot builds a folder state and may inject a medium fault through SettingsDiskFault or
 * SettingsLocation::assumeProgramFolderWritable. It then checks the word loaded, the bytes left on
 * disk, the folder listing and the FatalError raised. init gives every slot and data row a fresh
 * user scope, and cleanup clears the writability assumption, so no state carries from one slot to
 * the next. Failures are compared as paths through pathFileAccessError.
 */
#include "settings/languagesetting.h"

#include "errors/fatalerror.h"
#include "platform/programfolder.h"
#include "settings/settingslocation.h"
#include "tests/common/hardlink.h"
#include "tests/common/programfolderscope.h"
#include "tests/common/settingrecord.h"
#include "tests/common/settingsdiskfault.h"
#include "tests/common/usersettingsscope.h"
#include "textdata/language.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// A bare file name; tests turn it into a path with folder.file, so the program folder the scope
// set up decides where it lies.
const QString SettingsFile = QStringLiteral("divet.dat");

// Reads the whole file. A missing or unreadable file gives empty bytes, and QByteArray comparison
// ignores null-ness, so checks that must tell "no file" from "empty file" also test existence, as
// installedProgram does.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file a Path/File access error names; nothing when the step went through.
QString pathFileAccessError(const std::function<void()> &step)
{
    // Only FatalError is caught; any other exception leaves the lambda and fails the slot.
    try {
        step();
    } catch (const FatalError &e) {
        const QString words = QStringLiteral("Path/File access error: ");
        // For example, "Path/File access error: /p/divet.dat" gives "/p/divet.dat". Any other
        // number or wording returns the whole description, so a QCOMPARE against a path fails and
        // prints the message.
        return e.number() == 75 && e.description().startsWith(words) ? e.description().mid(words.size())
                                                                      : e.description();
    }
    // A null string, which is what callers compare with QString() to mean the step threw nothing.
    return {};
}

QStringList entries(const QString &folder)
{
    // Hidden is included so dot-named leftovers are counted too; "." and ".." are left out, so an
    // empty folder lists as an empty QStringList.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class LanguageSettingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Undoes the assumption set by installedProgram and unwritableConfigFolderIsFatal, so later
    // slots see the folder's real writability.
    void cleanup() { SettingsLocation::assumeProgramFolderWritable(std::nullopt); }

    void load_data();
    void load();
    void loadCreatesMissingFileEmpty();
    void missingFileOnAMediumWithNoNewFile();
    void saveKeepsTail_data();
    void saveKeepsTail();
    void switchIsReadBack();
    void failingMedium_data();
    void failingMedium();
    void saveRemovesItsOwnLeftovers_data();
    void saveRemovesItsOwnLeftovers();
    void unusablePathIsFatal_data();
    void unusablePathIsFatal();
    void installedProgram_data();
    void installedProgram();
    void configFolderInTheInstalledFolder_data();
    void configFolderInTheInstalledFolder();
    void unwritableConfigFolderIsFatal_data();
    void unwritableConfigFolderIsFatal();

private:
    // Rebuilt by init before each slot and data row; userFile, base, folder and parent all come
    // from this scope.
    std::unique_ptr<UserSettingsScope> m_user;
    QString userFile() const { return m_user->file(); }
};

void LanguageSettingTest::init()
{
    m_user = std::make_unique<UserSettingsScope>();
}

void LanguageSettingTest::load_data()
{
    // Each row pairs the file's raw bytes with the word LoadLanguage must return: case and
    // trailing spaces are kept, and bytes after the record are ignored.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::newRow("Turkish") << settingRecord("Divet") << "Divet";
    QTest::newRow("English") << settingRecord("Dovet") << "Dovet";
    QTest::newRow("lower case") << settingRecord("divet") << "divet";
    QTest::newRow("trailing space") << settingRecord("Divet ") << "Divet ";
    QTest::newRow("bytes after the word") << settingRecord("Dovet") + "Divet junk" << "Dovet";
    QTest::newRow("empty file") << QByteArray() << "";
    // A single leading byte with nothing after it reads as no word.
    QTest::newRow("length byte only") << QByteArray("\x05", 1) << "";
    // The count asks for 9 bytes but only "Div" follows, and the expected word shows that load
    // returns the bytes that are present rather than failing.
    QTest::newRow("length beyond the end") << QByteArray("\x09\x00", 2) + "Div" << "Div";
    // The expected word shows byte 0xDD read as İ, so the record is decoded as code page 1254 and
    // not as Latin-1.
    QTest::newRow("code page 1254") << settingRecord("D\xDDvet") << QString::fromUtf8("Dİvet");
}

void LanguageSettingTest::load()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    ProgramFolderScope folder;
    folder.writeFile(SettingsFile, content);
    QCOMPARE(LoadLanguage(), word);
    QCOMPARE(folder.readFile(SettingsFile), content); // reading never writes
}

void LanguageSettingTest::loadCreatesMissingFileEmpty()
{
    ProgramFolderScope folder;
    // A first start with no file yields an empty word and, by the next checks, leaves a
    // zero-length divet.dat behind.
    QCOMPARE(LoadLanguage(), QString());
    QVERIFY(QFile::exists(folder.file(SettingsFile)));
    QCOMPARE(QFileInfo(folder.file(SettingsFile)).size(), 0);
}

// A first start on a medium that takes no new file (no free inode): no
// language, as from an empty file; the save of one chosen then fails.
void LanguageSettingTest::missingFileOnAMediumWithNoNewFile()
{
    ProgramFolderScope folder;
    const SettingsDiskFault medium(SettingsDiskFault::NoNewFile);
    // Preset to a non-empty word so the next check proves LoadLanguage returned empty, rather than
    // the lambda never assigning.
    QString word = QStringLiteral("stale");
    QCOMPARE(pathFileAccessError([&] { word = LoadLanguage(); }), QString());
    QCOMPARE(word, QString());
    QCOMPARE(pathFileAccessError([] { SaveLanguage(Language::Turkish); }), folder.file(SettingsFile));
    // The failed save leaves neither a settings file nor a new file of its own in the folder.
    QCOMPARE(entries(folder.path()), QStringList());
}

void LanguageSettingTest::saveKeepsTail_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // A null array means no file is written first; the next row's QByteArray("") is empty but not
    // null, so it writes a zero-length file.
    QTest::newRow("missing file") << QByteArray() << settingRecord("Dovet");
    QTest::newRow("empty file") << QByteArray("") << settingRecord("Dovet");
    QTest::newRow("switch from Turkish") << settingRecord("Divet") << settingRecord("Dovet");
    QTest::newRow("longer file keeps its tail")
        << settingRecord("Divet") + QByteArray("tail\0bytes", 10) << settingRecord("Dovet") + QByteArray("tail\0bytes", 10);
    // The eleven-letter word's record loses only its first record-length of bytes: the new record
    // overwrites the start, and " Divet", which lies past it, stays.
    QTest::newRow("longer word before") << settingRecord("Divet Divet") << settingRecord("Dovet") + " Divet";
}

void LanguageSettingTest::saveKeepsTail()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    ProgramFolderScope folder;
    if (!before.isNull())
        folder.writeFile(SettingsFile, before);
    SaveLanguage(Language::English);
    QCOMPARE(folder.readFile(SettingsFile), after);
}

void LanguageSettingTest::switchIsReadBack()
{
    ProgramFolderScope folder;
    // Turkish, English and Turkish again switch in both directions, and each save is read back
    // before the next one runs.
    for (const Language language : {Language::Turkish, Language::English, Language::Turkish}) {
        SaveLanguage(language);
        const QString word = language == Language::Turkish ? QStringLiteral("Divet") : QStringLiteral("Dovet");
        QCOMPARE(LoadLanguage(), word);
        // toLatin1 is exact here because both words are ASCII; the file must hold the record
        // alone, with nothing left over from the previous save.
        QCOMPARE(folder.readFile(SettingsFile), settingRecord(word.toLatin1()));
    }
}

void LanguageSettingTest::failingMedium_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("before"); // a null array: no file
    QTest::addColumn<int>("saveError");
    QTest::addColumn<QByteArray>("after");  // a null array: no file

    const QByteArray english = settingRecord("Dovet");
    // Every row saves Turkish, so the rows differ only in the fault and in what the file held
    // before.
    const QByteArray turkish = settingRecord("Divet"); // what every save writes
    const QByteArray none;
    // A step of the new file fails: the record goes in place.
    QTest::newRow("no new file") << int(SettingsDiskFault::NoNewFile) << english << 0 << turkish;
    QTest::newRow("full medium") << int(SettingsDiskFault::NoRoom) << english << 0 << turkish;
    QTest::newRow("the new file's flush fails") << int(SettingsDiskFault::NewFileFlushFails) << english << 0 << turkish;
    QTest::newRow("rename fails") << int(SettingsDiskFault::RenameFails) << english << 0 << turkish;
    // In place fails too: the old bytes stay.
    QTest::newRow("full medium, no file") << int(SettingsDiskFault::NoRoom) << none << 75 << none;
    QTest::newRow("full medium, empty file") << int(SettingsDiskFault::NoRoom) << QByteArray("") << 75 << QByteArray("");
    // The in-place write would have to grow a file shorter than the record, which a medium with no
    // room refuses, so the save fails and the short record stays.
    QTest::newRow("full medium, a file shorter than the record")
        << int(SettingsDiskFault::NoRoom) << settingRecord("Dov") << 75 << settingRecord("Dov");
    QTest::newRow("no write at all") << int(SettingsDiskFault::NoWriteAtAll) << english << 75 << english;
    // The file already starts with the record being saved, so the save is expected to succeed on a
    // medium that takes no write at all, and its tail stays.
    QTest::newRow("no write at all, the record already there")
        << int(SettingsDiskFault::NoWriteAtAll) << turkish + "tail" << 0 << turkish + "tail";
}

void LanguageSettingTest::failingMedium()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, before);
    QFETCH(int, saveError);
    QFETCH(QByteArray, after);
    ProgramFolderScope folder;
    if (!before.isNull())
        folder.writeFile(SettingsFile, before);

    {
        // The fault lasts only for this block, so the file and folder checks below run on a medium
        // that behaves normally.
        const SettingsDiskFault medium{SettingsDiskFault::Fault(fault)};
        const QString failed = pathFileAccessError([] { SaveLanguage(Language::Turkish); });
        // A nonzero saveError means the error must name the settings file's path; zero means the
        // save threw nothing.
        QCOMPARE(failed, saveError ? folder.file(SettingsFile) : QString());
    }
    QCOMPARE(folder.readFile(SettingsFile), after);
    // Only divet.dat, or nothing where no file is expected, may remain: no new file left behind by
    // a failed step.
    QCOMPARE(entries(folder.path()), after.isNull() ? QStringList() : QStringList{SettingsFile});
}

void LanguageSettingTest::saveRemovesItsOwnLeftovers_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("a save that writes") << QStringLiteral("Divet");
    QTest::newRow("a save that finds the record there") << QStringLiteral("Dovet");
}

// A save cut short between writing its new file and renaming it, as a
// killed program is, leaves that file behind; the next save removes it, and
// nothing else.
void LanguageSettingTest::saveRemovesItsOwnLeftovers()
{
    QFETCH(QString, word);
    ProgramFolderScope folder;
    folder.writeFile(SettingsFile, settingRecord("Dovet"));
    try {
        // CutShort ends the save by throwing SaveCutShort after the new file is written and before
        // the rename; the scope ends as the exception leaves the block.
        const SettingsDiskFault killed(SettingsDiskFault::CutShort);
        SaveLanguage(Language::Turkish);
        QFAIL("the save was not cut short");
    } catch (const SettingsDiskFault::SaveCutShort &) {
    }
    QStringList leftOver = entries(folder.path());
    QVERIFY(leftOver.removeOne(SettingsFile));
    // Besides divet.dat exactly one entry appears, the new file, and it already holds the Turkish
    // record.
    QCOMPARE(leftOver.size(), 1);
    const QString leftover = leftOver.first();
    QCOMPARE(folder.readFile(leftover), settingRecord("Divet"));

    // Names close to the leftover's (other suffixes, wrong case or length, a doubled .tmp, a
    // prefix or a trailing ~) must all survive, so that only the program's own leftover is
    // removed.
    QStringList others{SettingsFile + QStringLiteral(".backup"), SettingsFile + QStringLiteral(".AbCdEf"),
                       SettingsFile + QStringLiteral(".old.tmp"), SettingsFile + QStringLiteral(".0123456789.tmp"),
                       SettingsFile + QStringLiteral(".0123ABCD.tmp"), SettingsFile + QStringLiteral(".0123abcg.tmp"),
                       SettingsFile + QStringLiteral(".0123abcd.tmp.tmp"),
                       leftover + QStringLiteral("~"), QStringLiteral("copy of ") + leftover};
    for (const QString &name : others)
        folder.writeFile(name, settingRecord("Dovet"));

    // The Dovet row saves English over a file that already holds Dovet, so the leftover must be
    // removed even by a save that needs no write.
    SaveLanguage(word == QLatin1String("Divet") ? Language::Turkish : Language::English);
    QCOMPARE(folder.readFile(SettingsFile), settingRecord(word.toLatin1()));
    others.append(SettingsFile);
    others.sort();
    QStringList kept = entries(folder.path());
    kept.sort();
    // The folder ends with the decoys and divet.dat alone: the leftover is gone and nothing else
    // is.
    QCOMPARE(kept, others);
}

void LanguageSettingTest::unusablePathIsFatal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("program folder missing") << "missing folder";
    QTest::newRow("divet.dat is a folder") << "folder";
    // Writing the word would overwrite the first bytes of the database.
    QTest::newRow("divet.dat is a hard link to divette.mdb") << "hard link to the database";
    // Some other file of the user's: the same.
    QTest::newRow("divet.dat is a hard link to a user's file") << "hard link to a user's file";
}

void LanguageSettingTest::unusablePathIsFatal()
{
    QFETCH(QString, kind);
    ProgramFolderScope folder;
    QString settings = folder.file(SettingsFile);
    // 4096 bytes that are read back at the end, to prove that neither load nor save wrote through
    // a link into them.
    const QByteArray database = QByteArray("\0\x01\0\0Standard Jet DB\0", 20).leftJustified(4096, '\0');
    folder.writeFile(QStringLiteral("divette.mdb"), database);
    const QString databasePath = folder.file(QStringLiteral("divette.mdb"));
    const QByteArray notes = "my own notes\n";
    const QString notesPath = folder.writeFile(QStringLiteral("notes.txt"), notes);
    if (kind == "missing folder") {
        // The redirect points at a folder that does not exist; the expected path is taken again
        // from ProgramFolder so it matches what the error names.
        ProgramFolder::redirect(folder.file(QStringLiteral("no such folder")));
        settings = ProgramFolder::file(SettingsFile);
    } else if (kind == "folder")
        QVERIFY(QDir(folder.path()).mkdir(SettingsFile));
    else if (kind == "hard link to the database")
        QVERIFY(makeHardLink(databasePath, settings));
    else if (kind == "hard link to a user's file")
        QVERIFY(makeHardLink(notesPath, settings));

    // Load fails as well as save, each naming the path; neither falls back to creating the missing
    // folder or the user folder, as the checks below show.
    QCOMPARE(pathFileAccessError([] { LoadLanguage(); }), settings);
    QCOMPARE(pathFileAccessError([] { SaveLanguage(Language::Turkish); }), settings);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("no such folder"))));
    QVERIFY(!QFile::exists(m_user->base()));
    QCOMPARE(folder.readFile(QStringLiteral("divette.mdb")), database);
    QCOMPARE(folder.readFile(QStringLiteral("notes.txt")), notes);
}

void LanguageSettingTest::installedProgram_data()
{
    QTest::addColumn<bool>("packaged"); // or else a program folder that refuses writing
    QTest::addColumn<QByteArray>("shipped"); // a null array: none
    QTest::addColumn<QByteArray>("user");    // a null array: none
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("userAfterLoad"); // a null array: none

    // A packaged install's folder may be written (by root, say): the marker
    // the package ships keeps the setting per user all the same.
    for (const bool packaged : {false, true}) {
        const char *install = packaged ? "packaged, writable folder" : "read-only folder";
        QTest::addRow("%s: shipped file, first start", install)
            << packaged << settingRecord("Dovet") << QByteArray() << "Dovet" << QByteArray();
        QTest::addRow("%s: nothing shipped, first start", install)
            << packaged << QByteArray() << QByteArray() << "" << QByteArray("");
        QTest::addRow("%s: the user's file before the shipped one", install)
            << packaged << settingRecord("Dovet") << settingRecord("Divet") << "Divet" << settingRecord("Divet");
        QTest::addRow("%s: the user's file, nothing shipped", install)
            << packaged << QByteArray() << settingRecord("Dovet") << "Dovet" << settingRecord("Dovet");
        QTest::addRow("%s: the user's empty file before the shipped one", install)
            << packaged << settingRecord("Dovet") << QByteArray("") << "" << QByteArray("");
    }
}

void LanguageSettingTest::installedProgram()
{
    QFETCH(bool, packaged);
    QFETCH(QByteArray, shipped);
    QFETCH(QByteArray, user);
    QFETCH(QString, word);
    QFETCH(QByteArray, userAfterLoad);
    ProgramFolderScope folder;
    // The two ways of marking the program folder as not for settings: the shipped marker file, or
    // the assumption that it cannot be written.
    if (packaged)
        folder.writeFile(QString::fromLatin1(SettingsLocation::PackagedMarker), "packaged\n");
    else
        SettingsLocation::assumeProgramFolderWritable(false);
    if (!shipped.isNull())
        folder.writeFile(SettingsFile, shipped);
    if (!user.isNull()) {
        QVERIFY(QDir().mkpath(m_user->folder()));
        QFile file(userFile());
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(user) == user.size());
    }
    // Taken after all setup, so the final check shows that load and save added nothing to the
    // program folder.
    const QStringList programFiles = entries(folder.path());

    QCOMPARE(LoadLanguage(), word);
    // The existence check tells a null userAfterLoad (no file) from an empty one, which contents
    // alone cannot do.
    QCOMPARE(QFile::exists(userFile()), !userAfterLoad.isNull());
    QCOMPARE(contents(userFile()), userAfterLoad);

    // The save goes to the user's file, and the load after it reads that file in preference to any
    // shipped one.
    SaveLanguage(Language::Turkish);
    QCOMPARE(contents(userFile()), settingRecord("Divet"));
    QCOMPARE(LoadLanguage(), QStringLiteral("Divet"));

    // The program folder is never written.
    QCOMPARE(entries(folder.path()), programFiles);
    QCOMPARE(folder.readFile(SettingsFile), shipped.isNull() ? QByteArray() : shipped);
}

void LanguageSettingTest::configFolderInTheInstalledFolder_data()
{
    QTest::addColumn<bool>("variableNamesInstalledFolder"); // or else the folder holding it
    QTest::addColumn<QByteArray>("shipped");                // a null array: none
    QTest::addColumn<QString>("word");                      // read at start-up; null: 75

    // The settings folder is the installed program's folder.
    QTest::newRow("holding folder, shipped file") << false << settingRecord("Dovet") << "Dovet";
    QTest::newRow("holding folder, nothing shipped") << false << QByteArray() << QString();
    // The settings folder would be made inside it.
    QTest::newRow("installed folder, shipped file") << true << settingRecord("Dovet") << "Dovet";
    QTest::newRow("installed folder, nothing shipped") << true << QByteArray() << QString();
}

// XDG_CONFIG_HOME (on Windows %APPDATA%) set so that the settings folder is,
// or lies in, an installed program's folder: it is read, never written.
void LanguageSettingTest::configFolderInTheInstalledFolder()
{
    QFETCH(bool, variableNamesInstalledFolder);
    QFETCH(QByteArray, shipped);
    QFETCH(QString, word);
    ProgramFolderScope scratch;
    // The installed folder is given the per-user folder's name, so that XDG_CONFIG_HOME set to
    // scratch makes the settings folder the installed folder itself, and set to installed makes it
    // a folder inside it.
    const QString installed = scratch.file(QString::fromLatin1(UserSettingsScope::ProgramFolder));
    QVERIFY(QDir().mkpath(installed));
    ProgramFolder::redirect(installed);
    QFile marker(QDir(installed).filePath(QString::fromLatin1(SettingsLocation::PackagedMarker)));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    if (!shipped.isNull()) {
        QFile file(QDir(installed).filePath(SettingsFile));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(shipped) == shipped.size());
    }
    const QString variable = variableNamesInstalledFolder ? installed : scratch.path();
    qputenv(UserSettingsScope::Variable, QFile::encodeName(variable));
    // For example, with the variable set to scratch this is scratch/<ProgramFolder>/divet.dat, the
    // shipped file's own path.
    const QString settings = variable + QLatin1Char('/') + QLatin1String(UserSettingsScope::ProgramFolder)
                             + QLatin1Char('/') + SettingsFile;
    const QStringList installedFiles = entries(installed);

    QString loaded;
    // With nothing shipped, load must create the file in the installed folder and fails naming it;
    // with a shipped file it only reads that file.
    QCOMPARE(pathFileAccessError([&] { loaded = LoadLanguage(); }), word.isNull() ? settings : QString());
    if (!word.isNull())
        QCOMPARE(loaded, word);
    // Saving is refused in every row, because saving would write into the installed folder.
    QCOMPARE(pathFileAccessError([] { SaveLanguage(Language::Turkish); }), settings);

    QCOMPARE(entries(installed), installedFiles);
    QCOMPARE(contents(QDir(installed).filePath(SettingsFile)), shipped.isNull() ? QByteArray() : shipped);
}

void LanguageSettingTest::unwritableConfigFolderIsFatal_data()
{
    QTest::addColumn<QByteArray>("shipped"); // a null array: none
    QTest::newRow("nothing shipped: reading fails") << QByteArray();
    QTest::newRow("shipped file: read, then saving fails") << settingRecord("Dovet");
}

void LanguageSettingTest::unwritableConfigFolderIsFatal()
{
    QFETCH(QByteArray, shipped);
    ProgramFolderScope folder;
    // Forces settings to the user's folder even though the program folder could be written.
    SettingsLocation::assumeProgramFolderWritable(false);
    if (!shipped.isNull())
        folder.writeFile(SettingsFile, shipped);
    // A file where the configuration folder should be: even root can't
    // create a folder inside it.
    QFile blocker(m_user->base());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString loaded;
    // With a shipped file, load reads it and needs no user folder; without one, it must create the
    // user's file, which the blocker prevents.
    QCOMPARE(pathFileAccessError([&] { loaded = LoadLanguage(); }), shipped.isNull() ? userFile() : QString());
    if (!shipped.isNull())
        QCOMPARE(loaded, QStringLiteral("Dovet"));
    QCOMPARE(pathFileAccessError([] { SaveLanguage(Language::Turkish); }), userFile());
    // The failures do not spill over into the program folder: it keeps only what was shipped.
    QCOMPARE(entries(folder.path()), shipped.isNull() ? QStringList() : QStringList{SettingsFile});
    QCOMPARE(folder.readFile(SettingsFile), shipped.isNull() ? QByteArray() : shipped);
}

// Supplies main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(LanguageSettingTest)
#include "languagesetting_test.moc"
