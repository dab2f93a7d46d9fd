/*
 * Fills the divet table from two translations. build() first writes one row per verse in reading
 * order, with Ayet from the first translation and Verse from the second. It then goes back over
 * the first rows, one per sura, to add that sura's two names, verse count and first verse number.
 * The second translation must have at least as many verses in each sura as the first, as
 * requireSameVerseCounts ensures.
 */
#include "tools/pack/versetable.h"

#include "tools/pack/divettablelayout.h"
#include "tools/pack/packerror.h"

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Counts QString characters, so a name of exactly nameLimit characters passes.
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

// A transliteration "An-Nas" with the name "Mankind" gives "An-Nas (Mankind)". An empty name, or
// one equal to the transliteration apart from case, gives the transliteration alone.
QString VerseTable::listName(const Sura &sura)
{
    if (sura.name.isEmpty() || sura.name.compare(sura.transliteration, Qt::CaseInsensitive) == 0)
        return sura.transliteration;
    return QStringLiteral("%1 (%2)").arg(sura.transliteration, sura.name);
}

jet::write::Table VerseTable::build(const Translation &first, const Translation &second)
{
    jet::write::Table table = DivetTableLayout::emptyTable();
    table.rows.reserve(DataPack::Verses);

    const QList<int> firstVerses = first.firstVerses();
    for (int s = 0; s < first.suras.size(); ++s) {
        const Sura &a = first.suras[s];
        const Sura &b = second.suras[s];
        for (int v = 0; v < a.verses.size(); ++v) {
            jet::write::Row row = DivetTableLayout::nullRow();
            row[DivetTable::Ayet] = utf8(a.verses[v]);
            row[DivetTable::Verse] = utf8(b.verses[v]);
            table.rows.push_back(std::move(row));
        }
    }
    // Row s is the row of overall verse s + 1, not sura s's own first verse; the sura data rides
    // on the first rows, and Location gives the 1-based overall number of the sura's first verse.
    for (int s = 0; s < first.suras.size(); ++s) {
        jet::write::Row &row = table.rows[s];
        row[DivetTable::Sure] = utf8(checkedName(first.suras[s].name, first, s + 1));
        row[DivetTable::Sura] = utf8(checkedName(listName(second.suras[s]), second, s + 1));
        row[DivetTable::Length] = std::int64_t(first.suras[s].verses.size());
        row[DivetTable::Location] = std::int64_t(firstVerses[s]);
    }
    return table;
}
