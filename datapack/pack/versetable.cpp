/*
 * Builds the verse table from two translations, with one row per verse holding the first
 * translation's verse beside the second's. The leading rows, one per sura, also carry the sura
 * names, verse count and first verse. A sura name longer than nameLimit throws PackError naming
 * that translation's file.
 */
#include "datapack/pack/versetable.h"

#include "datapack/divettable.h"
#include "datapack/pack/packerror.h"

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString checkedName(const QString &name, const Translation &translation, int sura)
{
    if (name.size() > VerseTable::nameLimit)
        throw PackError(translation.file,
                        QStringLiteral("sura %1: the name \"%2\" is longer than %3 characters")
                            .arg(sura)
                            .arg(name)
                            .arg(VerseTable::nameLimit));
    return name;
}

} // namespace

QString VerseTable::listName(const Sura &sura)
{
    // An empty name, or one that differs from the transliteration only in case, lists the
    // transliteration alone; otherwise the name follows in parentheses.
    if (sura.name.isEmpty() || sura.name.compare(sura.transliteration, Qt::CaseInsensitive) == 0)
        return sura.transliteration;
    return QStringLiteral("%1 (%2)").arg(sura.transliteration, sura.name);
}

jet4::Table VerseTable::build(const Translation &first, const Translation &second)
{
    namespace Layout = DivetTableLayout;
    jet4::Table table = Layout::emptyTable();
    table.rows.reserve(QuranShape::verseCount);

    const QList<int> firstVerses = first.firstVerses();
    // second must have a sura, and a verse, at every index first has.
    for (int s = 0; s < first.suras.size(); ++s) {
        const Sura &a = first.suras[s];
        const Sura &b = second.suras[s];
        for (int v = 0; v < a.verses.size(); ++v) {
            jet4::Row row = Layout::nullRow();
            row[Layout::Ayet] = utf8(a.verses[v]);
            row[Layout::Verse] = utf8(b.verses[v]);
            table.rows.push_back(std::move(row));
        }
    }
    // Sura data goes into the leading rows, row s for sura s+1, so there must be at least as many
    // verses as suras.
    for (int s = 0; s < first.suras.size(); ++s) {
        jet4::Row &row = table.rows[s];
        row[Layout::Sure] = utf8(checkedName(first.suras[s].name, first, s + 1));
        row[Layout::Sura] = utf8(checkedName(listName(second.suras[s]), second, s + 1));
        row[Layout::Length] = std::int64_t(first.suras[s].verses.size());
        row[Layout::Location] = std::int64_t(firstVerses[s]);
    }
    return table;
}
