/*
 * Builds the data pack in two phases. First it reads and encodes everything in memory:
 * TranslationSet loads each language once and checks that they all agree on verse counts, then the
 * verse table and the sura info are built. Only then are the files written, each through
 * PendingFile, a QSaveFile that takes its final name on commit. The settings file and, when asked
 * for, the depfile come after the pack.
 */
#include "tools/pack/packbuilder.h"

#include "divetconfig.h"
#include "jet/write/jetwriter.h"
#include "settings/settingsrecord.h"
#include "textdata/datapack.h"
#include "tools/pack/packerror.h"
#include "tools/pack/quranpackage.h"
#include "tools/pack/surainfo.h"
#include "tools/pack/versenumbers.h"
#include "tools/pack/versetable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <deque>

namespace {

// The translations the pack needs, each read once.
class TranslationSet {
public:
    explicit TranslationSet(const QuranPackage &package) : m_package(package) {}

    // Returns a reference into m_read, which a deque keeps valid while later languages are
    // appended. A language already read returns the same object without being read again.
    const Translation &get(const QString &language)
    {
        for (const Translation &translation : m_read)
            if (translation.language == language)
                return translation;
        m_read.push_back(m_package.translation(language));
        // Each new translation is checked against the first one, so all loaded translations agree
        // with one another.
        if (m_read.size() > 1)
            requireSameVerseCounts(m_read.front(), m_read.back());
        return m_read.back();
    }

    QStringList files() const
    {
        QStringList files;
        for (const Translation &translation : m_read)
            files.append(translation.file);
        return files;
    }

private:
    const QuranPackage &m_package;
    std::deque<Translation> m_read; // keeps references to its elements valid
};

QByteArray databaseBytes(const jet::write::Table &table, const PackRequest &request, const QString &file)
{
    jet::write::DatabaseOptions options;
    options.password = divet::config::databasePassword;
    options.version = request.format;
    options.databaseKey = request.encoded ? jet::write::DefaultDatabaseKey : 0;
    try {
        const std::vector<std::uint8_t> bytes = jet::write::buildDatabase({table}, options);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    } catch (const jet::write::WriteError &error) {
        // Writer errors are wrapped again so that they name the target file.
        throw PackError(file, QString::fromStdString(error.what()));
    }
}

// A file written under a temporary name until commit() renames it into place.
class PendingFile {
public:
    PendingFile(const QString &path, const QByteArray &bytes) : m_file(path)
    {
        // A short write counts as a failure too; the temporary file of a QSaveFile that is never
        // committed is discarded when it is destroyed.
        if (!m_file.open(QIODevice::WriteOnly) || m_file.write(bytes) != bytes.size())
            throw PackError(path, QStringLiteral("cannot be written: %1").arg(m_file.errorString()));
    }

    void commit()
    {
        if (!m_file.commit())
            throw PackError(m_file.fileName(),
                            QStringLiteral("cannot be written: %1").arg(m_file.errorString()));
    }

private:
    QSaveFile m_file;
};

QString escapedForDepfile(QString path)
{
    return path.replace(QLatin1Char(' '), QStringLiteral("\\ "));
}

void writeDepfile(const QString &depfile, const QString &target, const QStringList &inputs)
{
    QStringList escaped;
    for (const QString &input : inputs)
        escaped.append(escapedForDepfile(input));
    const QByteArray text =
        (escapedForDepfile(target) + QStringLiteral(": ") + escaped.join(QLatin1Char(' ')) +
         QLatin1Char('\n'))
            .toUtf8();
    PendingFile file(depfile, text);
    file.commit();
}

} // namespace

void buildPack(const PackRequest &request)
{
    const QuranPackage package(request.packageFolder);
    TranslationSet translations(package);
    const Translation &first = translations.get(request.firstLanguage);
    const Translation &second = translations.get(request.secondLanguage);
    // tr and en are always read, since the sura info is built from them whatever the verse
    // languages are; a language already requested above is not read again.
    const Translation &turkish = translations.get(QStringLiteral("tr"));
    const Translation &english = translations.get(QStringLiteral("en"));

    const QDir output(request.outputFolder);
    const QString databaseFile = output.filePath(QLatin1String(DataPack::DatabaseFileName));
    const QString suraInfoFile = output.filePath(QLatin1String(DataPack::SuraInfoFileName));

    // Numbering, when asked for, is applied to both languages before the table is built.
    const jet::write::Table table = request.verseNumbers
        ? VerseTable::build(VerseNumbers::numbered(first), VerseNumbers::numbered(second))
        : VerseTable::build(first, second);
    const QByteArray database = databaseBytes(table, request, databaseFile);
    const SuraInfo::Sources sources{package.version(), first.language, second.language};
    const QByteArray suraInfo =
        SuraInfo::encode(SuraInfo::records(sources, turkish, english), suraInfoFile);

    // The folder is created only once all bytes are ready, so a failed read leaves no new folder
    // behind.
    if (!output.mkpath(QStringLiteral(".")))
        throw PackError(output.path(), QStringLiteral("cannot be created"));
    // Both temporary files are written before either one is committed, so a failed write leaves
    // both files at their final names untouched.
    PendingFile pendingDatabase(databaseFile, database);
    PendingFile pendingSuraInfo(suraInfoFile, suraInfo);
    pendingDatabase.commit();
    // If the second rename fails, the database just committed is removed rather than left beside a
    // sureler.dat it was not built with.
    try {
        pendingSuraInfo.commit();
    } catch (const PackError &) {
        QFile::remove(databaseFile);
        throw;
    }

    writeDefaultSetting(request.outputFolder, request.titleWord);

    // The depfile lists the manifest and the translation files read as inputs, with the database
    // file as its target.
    if (!request.depfile.isEmpty())
        writeDepfile(request.depfile, databaseFile,
                     QStringList{package.manifestFile()} + translations.files());
}

void writeDefaultSetting(const QString &outputFolder, const QString &titleWord)
{
    const QDir output(outputFolder);
    const QString file = output.filePath(QLatin1String(DataPack::SettingFileName));
    // An existing file, or a symlink even when it points nowhere, is left as it is, so the user's
    // choice survives a rebuild.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        return;
    const std::optional<QByteArray> record = SettingsRecord::encode(titleWord);
    // encode returns no value when the title word does not fit the record.
    if (!record)
        throw PackError(file, QStringLiteral("the title word is too long"));
    if (!output.mkpath(QStringLiteral(".")))
        throw PackError(output.path(), QStringLiteral("cannot be created"));
    PendingFile pending(file, *record);
    pending.commit();
}
