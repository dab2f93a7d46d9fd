/*
 * Derives from two quran-json translation files what each row of the "divet" table should hold,
 * and compares rows read back from a built pack against it. readExpectedPack walks the two sura
 * arrays in step. It takes the first language's sura names and verse counts, and both languages'
 * verse texts, flattened into lists of all verses and numbered by sourceTexts. packDifferences
 * checks the rows in two passes: one per verse for the text columns and one per sura for the four
 * leading columns. Every comparison goes through a DifferenceLog, so only the first ten failures
 * are spelled out. The remaining functions locate the source package and the built packs from
 * environment variables and build-time folders.
 */
#include "tests/pack/expectedpack.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int suraCount = 114;
constexpr int verseCount = 6236;
// At most this many differences are described; any beyond are only counted.
constexpr int reportLimit = 10;

// The sura list's name of a sura in the second language, from the JSON:
// "Al-Fatihah (The Opener)", or the transliteration alone where the meaning
// is missing or says the same ("Hud").
QString listedName(const QJsonObject &sura)
{
    // The comparison ignores case, so a meaning of "HUD" against a transliteration of "Hud" still
    // yields the transliteration alone.
    const QString transliteration = sura["transliteration"].toString();
    const QString meaning = sura["translation"].toString();
    if (meaning.isEmpty() || meaning.toLower() == transliteration.toLower())
        return transliteration;
    return transliteration + QStringLiteral(" (") + meaning + QLatin1Char(')');
}

// The texts of one sura as the pack holds them. A verse's number covers the
// run of equal texts around it: look back and ahead from the verse itself.
QStringList sourceTexts(const QJsonObject &sura, bool verseNumbers)
{
    QStringList texts;
    for (const QJsonValue &verse : sura["verses"].toArray())
        texts.append(verse["translation"].toString());
    // Without numbering, the texts come back exactly as the JSON holds them, one per verse.
    if (!verseNumbers)
        return texts;
    QStringList numbered;
    // For each verse, the run of consecutive equal texts that contains it is found by scanning
    // both ways, so every member of a run carries the same range. Texts a, b, b, c give "1. a",
    // "2-3. b", "2-3. b", "4. c". Only neighbours count: equal texts that stand apart are numbered
    // singly.
    for (int v = 0; v < texts.size(); ++v) {
        int first = v;
        while (first > 0 && texts[first - 1] == texts[v])
            --first;
        int last = v;
        while (last + 1 < texts.size() && texts[last + 1] == texts[v])
            ++last;
        const QString number = first == last ? QString::number(v + 1)
                                             : QString::number(first + 1) + '-' + QString::number(last + 1);
        numbered.append(number + ". " + texts[v]);
    }
    return numbered;
}

QJsonArray readSuras(const QString &file, QString &error)
{
    // Sets error only when the file can't be opened, replacing any earlier message. A file that
    // opens but holds no JSON array yields an empty array and leaves error untouched.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(file);
        return {};
    }
    return QJsonDocument::fromJson(input.readAll()).array();
}

// Collects differences, keeping the first few described.
class DifferenceLog {
public:
    void check(bool same, const QString &description)
    {
        // Every failed check is counted, but only the first reportLimit descriptions are kept, in
        // the order the checks ran.
        if (same)
            return;
        if (m_lines.size() < reportLimit)
            m_lines.append(description);
        ++m_count;
    }

    QStringList lines() const
    {
        QStringList lines = m_lines;
        // A summary line is added only when some differences went undescribed. Thirteen failures
        // give ten descriptions and "... 13 differences in all"; no failures give an empty list.
        if (m_count > m_lines.size())
            lines.append(QStringLiteral("... %1 differences in all").arg(m_count));
        return lines;
    }

private:
    QStringList m_lines;
    int m_count = 0;
};

QString cell(const QList<QStringList> &rows, int row, int column)
{
    // A missing row or column reads as a null string, the same as a Null value, so a short table
    // is compared without indexing out of range.
    return row < rows.size() && column < rows[row].size() ? rows[row][column] : QString();
}

} // namespace

ExpectedPack readExpectedPack(const QString &packageFolder, const QString &first,
                              const QString &second, bool verseNumbers)
{
    ExpectedPack pack;
    const QString dist = packageFolder + QStringLiteral("/dist/quran_%1.json");
    // Both files are read even if the first fails; if both fail, error holds the second file's
    // message.
    const QJsonArray a = readSuras(dist.arg(first), pack.error);
    const QJsonArray b = readSuras(dist.arg(second), pack.error);
    // Suras are paired by position, and the loop stops at the shorter array, so a short file shows
    // up later in the size checks of packDifferences. The first language supplies its plain
    // translation as the name and its total_verses as the count; the second language's name goes
    // through listedName.
    for (qsizetype s = 0; s < a.size() && s < b.size(); ++s) {
        const QJsonObject suraA = a[s].toObject();
        const QJsonObject suraB = b[s].toObject();
        pack.firstNames.append(suraA["translation"].toString());
        pack.secondNames.append(listedName(suraB));
        pack.verseCounts.append(suraA["total_verses"].toInt());
        // Appending a list adds its items, so firstTexts and secondTexts end up as flat lists of
        // every verse in order.
        pack.firstTexts.append(sourceTexts(suraA, verseNumbers));
        pack.secondTexts.append(sourceTexts(suraB, verseNumbers));
    }
    return pack;
}

QStringList packDifferences(const ExpectedPack &expected, const QList<QStringList> &rows)
{
    DifferenceLog log;
    log.check(rows.size() == verseCount,
              QStringLiteral("%1 rows where %2 belong").arg(rows.size()).arg(verseCount));
    // Reports a short or unreadable source on its own. Otherwise value() would yield null strings
    // for the missing entries, and these would silently match missing cells.
    log.check(expected.firstTexts.size() == verseCount && expected.verseCounts.size() == suraCount,
              QStringLiteral("the JSON itself is short"));

    for (int r = 0; r < verseCount; ++r) {
        const QString where = QStringLiteral("row %1 ").arg(r + 1);
        log.check(cell(rows, r, 4) == expected.firstTexts.value(r), where + QStringLiteral("Ayet"));
        log.check(cell(rows, r, 5) == expected.secondTexts.value(r), where + QStringLiteral("Verse"));
        // Only the first 114 rows carry sura data; every later row must hold Null in its four
        // leading columns.
        if (r >= suraCount) {
            for (int c = 0; c < 4; ++c)
                log.check(cell(rows, r, c).isNull(),
                          where + QStringLiteral("column %1 is not Null").arg(c + 1));
        }
    }

    int total = 0;
    int nextFirst = 1;
    for (int s = 0; s < suraCount; ++s) {
        const QString where = QStringLiteral("sura %1 ").arg(s + 1);
        const int length = cell(rows, s, 2).toInt();
        const int location = cell(rows, s, 3).toInt();
        log.check(cell(rows, s, 0) == expected.firstNames.value(s), where + QStringLiteral("sure"));
        log.check(cell(rows, s, 1) == expected.secondNames.value(s), where + QStringLiteral("Sura"));
        log.check(length == expected.verseCounts.value(s),
                  where + QStringLiteral("Length %1").arg(cell(rows, s, 2)));
        // Each expected location is the previous row's own location plus its length. For example,
        // sura 1 at 1 with length 7 makes sura 2 expected at 8.
        log.check(location == nextFirst, where + QStringLiteral("location %1 where %2 belongs")
                                                     .arg(cell(rows, s, 3))
                                                     .arg(nextFirst));
        total += length;
        nextFirst = location + length;
    }
    // Apart from the per-sura comparisons, the lengths read back must also sum to 6,236.
    log.check(total == verseCount, QStringLiteral("the counts add up to %1").arg(total));
    return log.lines();
}

QString sourcePackageFolder()
{
    // An unset DIVET_SOURCE_DIR leaves a path starting at "/node_modules".
    return qEnvironmentVariable("DIVET_SOURCE_DIR") + QStringLiteral("/node_modules/quran-json");
}

QString builtPackFolder(const QString &format)
{
    // "Jet 3 encoded" gives the jet3 subfolder of the encoded folder. "Jet 4" gives
    // DIVET_PROGRAM_FOLDER, and plain "Jet 3" gives the build's Jet 3 folder.
    const bool jet3 = format.startsWith(QLatin1String("Jet 3"));
    if (format.endsWith(QLatin1String(" encoded")))
        return QStringLiteral(DIVET_ENCODED_PACK_FOLDER) + (jet3 ? QStringLiteral("/jet3") : QStringLiteral("/jet4"));
    return jet3 ? QStringLiteral(DIVET_JET3_PACK_FOLDER) : qEnvironmentVariable("DIVET_PROGRAM_FOLDER");
}
