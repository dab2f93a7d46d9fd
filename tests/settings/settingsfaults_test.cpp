// The language setting under faults, through the real save and load: a write
// that fails part way, a medium that is full, takes no new file or is
// read-only, links to the program's own files, to the user's and to the
// installed program's folder, and a relative XDG_CONFIG_HOME. Linux only: a file-size limit and small file systems
// mounted in a namespace of the test's own.

#include "settings/languagesetting.h"

#include "errors/fatalerror.h"
#include "settings/settingslocation.h"
#include "tests/common/programfolderscope.h"
#include "tests/common/scratchmount.h"
#include "tests/common/settingrecord.h"
#include "textdata/language.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <functional>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString SettingsFile = QStringLiteral("divet.dat");
const QByteArray Database = QByteArray("\0\x01\0\0Standard Jet DB\0", 20).leftJustified(4096, '\0');
const QByteArray InfoFile = "Fatiha'nin bilgisi<Bakara'nin bilgisi<";
const QByteArray Tail("tail\0bytes", 10);
const QByteArray UserFile = "Notes of my own, not a setting\n";

enum Fault {
    NoFault,
    FileSizeLimit,         // the process may write no file past its first 3 bytes
    FullProgramFolder,     // the program folder's medium has no free block
    FullConfigFolder,      // the same for the user's configuration folder
    NoNewFile,             // the program folder's medium has no free inode
    ReadOnlyProgramFolder, // the program folder on a read-only mount
    HardLinkToInfoFile,
    LinkToProgram,
    DanglingLink,
    HardLinkElsewhere,     // a hard link to a setting file that is none of the program's
    LinkToShipped,         // the user's file a link to the program folder's copy
    HardLinkToUserFile,    // a hard link to a file of the user's that holds no setting
    LinkToUserFile,        // the same through a symbolic link
    LinkToSettingElsewhere, // a symbolic link to a setting file kept elsewhere
    ConfigLinkToInstalled, // the user's settings folder a link to the installed program's
    RelativeConfigHome,
};

// Where the settings file lies: beside the program, or in the user's
// configuration folder with a shipped divet.dat beside the program.
enum Place { BesideProgram, UserFolder };

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder, const QString &leftOut = QString())
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name != leftOut)
            files.insert(name, contents(QDir(folder).filePath(name)));
    return files;
}

QByteArray programDigest()
{
    return QCryptographicHash::hash(contents(QCoreApplication::applicationFilePath()), QCryptographicHash::Sha256);
}

// A lower file-size limit for this process until the scope ends.
class FileSizeLimitScope {
public:
    explicit FileSizeLimitScope(rlim_t bytes)
    {
        m_active = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        const rlimit lower{bytes, m_saved.rlim_max};
        m_active = m_active && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimitScope()
    {
        if (m_active)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    bool isActive() const { return m_active; }

private:
    rlimit m_saved {};
    bool m_active = false;
};

// Runs `step`; the fatal error it ends in, with a number of 0 when none.
FatalError outcome(const std::function<void()> &step)
{
    try {
        step();
    } catch (const FatalError &e) {
        return e;
    }
    return {0, QString()};
}

} // namespace

class SettingsFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void faults_data();
    void faults();
};

void SettingsFaultsTest::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("place");
    QTest::addColumn<QByteArray>("before"); // the settings file before the save; null: none
    QTest::addColumn<int>("saveError");
    QTest::addColumn<QByteArray>("after"); // the bytes read at its path after the save; null: no file
    QTest::addColumn<int>("loadError");
    QTest::addColumn<QString>("loaded"); // the word the next load reads

    const QByteArray english = settingRecord("Dovet");
    const QByteArray turkish = settingRecord("Divet"); // what every save writes
    const QByteArray none;

    // A new file that can't be written: the record goes over the previous
    // file in place, which needs no new room; where that fails too, the
    // previous file, or none, stays.
    QTest::newRow("file-size limit, no user's file yet: the shipped language stays")
        << int(FileSizeLimit) << int(UserFolder) << none << 75 << none << 0 << "Dovet";
    QTest::newRow("file-size limit, previous file beside the program")
        << int(FileSizeLimit) << int(BesideProgram) << english << 75 << english << 0 << "Dovet";
    QTest::newRow("full medium, previous file beside the program: rewritten in place")
        << int(FullProgramFolder) << int(BesideProgram) << english << 0 << turkish << 0 << "Divet";
    QTest::newRow("full medium, previous user's file: rewritten in place")
        << int(FullConfigFolder) << int(UserFolder) << english << 0 << turkish << 0 << "Divet";
    QTest::newRow("full medium, empty previous file: stays empty")
        << int(FullProgramFolder) << int(BesideProgram) << QByteArray("") << 75 << QByteArray("") << 0 << "";
    QTest::newRow("full medium, no user's file yet: the shipped language stays")
        << int(FullConfigFolder) << int(UserFolder) << none << 75 << none << 0 << "Dovet";
    QTest::newRow("no new file: the previous file rewritten in place")
        << int(NoNewFile) << int(BesideProgram) << english + Tail << 0 << turkish + Tail << 0 << "Divet";
    // Nor can the first start create the file empty: it starts with no
    // language.
    QTest::newRow("no new file and no previous file")
        << int(NoNewFile) << int(BesideProgram) << none << 75 << none << 0 << "";
    // A read-only mount refuses even root: the setting goes to the user.
    QTest::newRow("program folder on a read-only mount")
        << int(ReadOnlyProgramFolder) << int(UserFolder) << none << 0 << turkish << 0 << "Divet";

    // Links to the program's own files are refused before anything is
    // written; a link leading nowhere creates nothing.
    QTest::newRow("hard link to sureler.dat")
        << int(HardLinkToInfoFile) << int(BesideProgram) << InfoFile << 75 << InfoFile << 75 << "stale";
    QTest::newRow("link to the program")
        << int(LinkToProgram) << int(BesideProgram) << none << 75 << contents(QCoreApplication::applicationFilePath())
        << 75 << "stale";
    QTest::newRow("link leading nowhere") << int(DanglingLink) << int(BesideProgram) << none << 75 << none << 75
                                          << "stale";
    QTest::newRow("the user's file a link to the shipped one")
        << int(LinkToShipped) << int(UserFolder) << none << 75 << english << 75 << "stale";
    // The file is replaced, not written through the link.
    QTest::newRow("hard link to another file")
        << int(HardLinkElsewhere) << int(BesideProgram) << english << 0 << turkish << 0 << "Divet";
    // A link to a file holding no setting is refused before any write.
    QTest::newRow("hard link to a user's file")
        << int(HardLinkToUserFile) << int(BesideProgram) << none << 75 << UserFile << 75 << "stale";
    QTest::newRow("symbolic link to a user's file")
        << int(LinkToUserFile) << int(UserFolder) << none << 75 << UserFile << 75 << "stale";
    // The link stays, its target rewritten.
    QTest::newRow("symbolic link to a setting file elsewhere")
        << int(LinkToSettingElsewhere) << int(UserFolder) << none << 0 << turkish << 0 << "Divet";
    // The installed folder, here with nothing shipped, is never written: no
    // file is created there.
    QTest::newRow("the user's settings folder a link to the installed folder")
        << int(ConfigLinkToInstalled) << int(UserFolder) << none << 75 << none << 75 << "stale";

    QTest::newRow("relative XDG_CONFIG_HOME: ~/.config")
        << int(RelativeConfigHome) << int(UserFolder) << none << 0 << turkish << 0 << "Divet";
}

void SettingsFaultsTest::faults()
{
    QFETCH(int, fault);
    QFETCH(int, place);
    QFETCH(QByteArray, before);
    QFETCH(int, saveError);
    QFETCH(QByteArray, after);
    QFETCH(int, loadError);
    QFETCH(QString, loaded);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath(QStringLiteral("home"));
    const QString config = scratch.filePath(QStringLiteral("config"));
    const QString work = scratch.filePath(QStringLiteral("work"));
    const QString elsewhere = scratch.filePath(QStringLiteral("elsewhere.dat"));
    const QString nowhere = scratch.filePath(QStringLiteral("gone.dat"));
    for (const QString &folder : {home, config, work})
        QVERIFY(QDir().mkpath(folder));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", fault == RelativeConfigHome ? QByteArray("config") : QFile::encodeName(config));
    const QString oldWorkingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(oldWorkingFolder);
        qunsetenv("XDG_CONFIG_HOME");
    });

    ProgramFolderScope folder;
    std::unique_ptr<ScratchMount> mount;
    if (fault == FullProgramFolder || fault == NoNewFile || fault == ReadOnlyProgramFolder)
        mount = std::make_unique<ScratchMount>(folder.path());
    if (fault == FullConfigFolder)
        mount = std::make_unique<ScratchMount>(config);
    QVERIFY(!mount || mount->isMounted());

    folder.writeFile(QStringLiteral("divette.mdb"), Database);
    folder.writeFile(QStringLiteral("sureler.dat"), InfoFile);
    if (place == UserFolder) {
        folder.writeFile(SettingsFile, settingRecord("Dovet"));
        if (fault != ReadOnlyProgramFolder)
            folder.writeFile(QString::fromLatin1(SettingsLocation::PackagedMarker), "packaged\n");
    }
    const QString userFolder = (fault == RelativeConfigHome ? home + QStringLiteral("/.config") : config)
                               + QStringLiteral("/divet");
    const QString settings = place == BesideProgram ? folder.file(SettingsFile) : userFolder + "/" + SettingsFile;
    const QByteArray settingsPath = QFile::encodeName(settings);

    switch (fault) {
    case HardLinkToInfoFile:
        QCOMPARE(::link(QFile::encodeName(folder.file(QStringLiteral("sureler.dat"))).constData(),
                        settingsPath.constData()),
                 0);
        break;
    case LinkToProgram:
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), settings));
        break;
    case DanglingLink:
        QVERIFY(QFile::link(nowhere, settings));
        break;
    case LinkToShipped:
        QVERIFY(QDir().mkpath(userFolder));
        QVERIFY(QFile::link(folder.file(SettingsFile), settings));
        break;
    case HardLinkElsewhere:
        QVERIFY(QFile(elsewhere).open(QIODevice::WriteOnly));
        QCOMPARE(::link(QFile::encodeName(elsewhere).constData(), settingsPath.constData()), 0);
        break;
    case HardLinkToUserFile:
    case LinkToUserFile:
    case LinkToSettingElsewhere: {
        const QByteArray held = fault == LinkToSettingElsewhere ? settingRecord("Dovet") : UserFile;
        QFile file(elsewhere);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(held) == held.size());
        file.close();
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        if (fault == HardLinkToUserFile)
            QCOMPARE(::link(QFile::encodeName(elsewhere).constData(), settingsPath.constData()), 0);
        else
            QVERIFY(QFile::link(elsewhere, settings));
        break;
    }
    case ConfigLinkToInstalled:
        QVERIFY(QFile::remove(folder.file(SettingsFile)));
        QVERIFY(QFile::link(folder.path(), userFolder));
        break;
    default:
        break;
    }
    if (!before.isNull() && fault != HardLinkToInfoFile) {
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    if (fault == FullConfigFolder) {
        QFile filler(config + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly) && filler.write(QByteArray(4096, 'f')) == 4096);
    }
    if (fault == FullProgramFolder || fault == FullConfigFolder)
        QVERIFY(mount->leaveNoRoom());
    if (fault == NoNewFile)
        QVERIFY(mount->leaveNoNewFile());
    if (fault == ReadOnlyProgramFolder)
        QVERIFY(mount->makeReadOnly());

    const auto programFiles = snapshot(folder.path(), place == BesideProgram ? SettingsFile : QString());
    const QByteArray program = programDigest();

    FatalError saved(0, QString());
    {
        const FileSizeLimitScope limit(fault == FileSizeLimit ? 3 : RLIM_INFINITY);
        QVERIFY(limit.isActive());
        saved = outcome([] { SaveLanguage(Language::Turkish); });
    }
    QCOMPARE(saved.number(), saveError);
    if (saveError)
        QVERIFY2(saved.description().endsWith(settings), qPrintable(saved.description()));

    QCOMPARE(QFile::exists(settings), !after.isNull());
    QCOMPARE(contents(settings), after);
    const QStringList leftOver = QDir(QFileInfo(settings).path()).entryList({SettingsFile + ".*"}, QDir::Files);
    QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(' ')));
    QCOMPARE(snapshot(folder.path(), place == BesideProgram ? SettingsFile : QString()), programFiles);
    QCOMPARE(programDigest(), program);
    if (fault == DanglingLink)
        QVERIFY(!QFileInfo::exists(nowhere));
    if (fault == HardLinkElsewhere)
        QCOMPARE(contents(elsewhere), before);
    if (fault == HardLinkToUserFile || fault == LinkToUserFile)
        QCOMPARE(contents(elsewhere), UserFile);
    if (fault == LinkToSettingElsewhere) {
        QVERIFY(QFileInfo(settings).isSymLink());
        QCOMPARE(contents(elsewhere), settingRecord("Divet"));
    }
    if (fault == RelativeConfigHome)
        QVERIFY(snapshot(work).isEmpty());

    QString word = QStringLiteral("stale");
    const FatalError load = outcome([&] { word = LoadLanguage(); });
    QCOMPARE(load.number(), loadError);
    if (loadError)
        QVERIFY2(load.description().endsWith(settings), qPrintable(load.description()));
    QCOMPARE(word, loaded);
}

int main(int argc, char **argv)
{
    if (!enterOwnMountNamespace()) {
        std::perror("settingsfaults: no mount namespace of its own (user namespaces off?)");
        return 1;
    }
    // A write past the file-size limit fails with EFBIG instead of ending
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    SettingsFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settingsfaults_test.moc"
