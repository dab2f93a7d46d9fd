#include "settings/languagesetting.h"

#include "errors/fatalerror.h"
#include "tests/common/programfolderscope.h"
#include "tests/common/settingrecord.h"
#include "tests/common/usersettingsscope.h"
#include "textdata/language.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

// The settings file where POSIX users, permissions and symbolic links come
// in: a divet.dat that links to the database, a program folder that its user
// may not write, and the permissions a save keeps.

namespace {

const QString SettingsFile = QStringLiteral("divet.dat");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Runs the steps as a user who may not write where root owns, and tells
// whether they succeeded: as root in a child process that has become the
// user nobody, otherwise right here.
bool asUnprivilegedUser(const std::function<bool()> &steps)
{
    if (geteuid() != 0)
        return steps();
    const pid_t child = fork();
    if (child == 0) {
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && steps();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

} // namespace

class LanguageSettingPosixTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void linkToTheDatabaseIsFatal();
    void programFolderOwnedByAnotherUser();
    void saveKeepsThePermissions();

private:
    std::unique_ptr<UserSettingsScope> m_user;
    QString userFile() const { return m_user->file(); }
};

void LanguageSettingPosixTest::init()
{
    m_user = std::make_unique<UserSettingsScope>();
}

// Writing the word through the link would overwrite the first bytes of the
// database.
void LanguageSettingPosixTest::linkToTheDatabaseIsFatal()
{
    ProgramFolderScope folder;
    const QString settings = folder.file(SettingsFile);
    const QByteArray database = QByteArray("\0\x01\0\0Standard Jet DB\0", 20).leftJustified(4096, '\0');
    QVERIFY(QFile::link(folder.writeFile(QStringLiteral("divette.mdb"), database), settings));

    for (void (*step)() : {+[] { LoadLanguage(); }, +[] { SaveLanguage(Language::English); }}) {
        try {
            step();
            QFAIL("the link was taken as the settings file");
        } catch (const FatalError &e) {
            QCOMPARE(e.number(), 75);
            QVERIFY(e.description().endsWith(settings));
        }
    }
    QCOMPARE(folder.readFile(QStringLiteral("divette.mdb")), database);
}

// The folder's real permissions, with no assumption: a user who may not
// write the program folder reads the shipped file and saves into the
// configuration folder.
void LanguageSettingPosixTest::programFolderOwnedByAnotherUser()
{
    ProgramFolderScope folder;
    folder.writeFile(SettingsFile, settingRecord("Dovet"));
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                     | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    QVERIFY(QDir().mkpath(m_user->base()));
    QVERIFY(QFile::setPermissions(m_user->parent(), QFile::permissions(m_user->parent())
                                                              | QFile::ExeOther));
    if (geteuid() == 0)
        QCOMPARE(chown(QFile::encodeName(m_user->base()).constData(), 65534, 65534), 0);

    const bool ran = asUnprivilegedUser([] {
        try {
            if (LoadLanguage() != QLatin1String("Dovet"))
                return false;
            SaveLanguage(Language::Turkish);
            return true;
        } catch (const FatalError &) {
            return false;
        }
    });
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(ran);
    QCOMPARE(entries(folder.path()), QStringList{SettingsFile});
    QCOMPARE(folder.readFile(SettingsFile), settingRecord("Dovet"));
    QCOMPARE(contents(userFile()), settingRecord("Divet"));
}

// The new file that replaces the old one is given the old one's permissions:
// a setting its user keeps to themselves stays so.
void LanguageSettingPosixTest::saveKeepsThePermissions()
{
    ProgramFolderScope folder;
    const QString settings = folder.writeFile(SettingsFile, settingRecord("Dovet"));
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(settings, own));
    SaveLanguage(Language::Turkish);
    QCOMPARE(contents(settings), settingRecord("Divet"));
    QCOMPARE(QFile::permissions(settings) & ~(QFile::ReadUser | QFile::WriteUser), own);
}

QTEST_GUILESS_MAIN(LanguageSettingPosixTest)
#include "languagesettingposix_test.moc"
