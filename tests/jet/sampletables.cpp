#include "sampletables.h"

#include <QString>

#include <cstdint>
#include <limits>

namespace sample {

std::string turkishText(int length)
{
    const QString phrase = QStringLiteral("Rahmân ve Rahîm olan Allah’ın adıyla; ŞĞÜÇÖİ şğüçöı, 5 €. ");
    QString text;
    while (text.size() < length)
        text += phrase;
    return text.left(length).toStdString();
}

jet::write::Table fixedColumnsOnly()
{
    using jet::ColumnType;
    jet::write::Table table{"sayilar", {{"adet", ColumnType::Integer}, {"oran", ColumnType::Double}}, {}};
    // Each cell added on its own: MinGW's GCC 12 warns wrongly about a
    // variant made from a conditional.
    for (int r = 0; r < 10; ++r) {
        jet::write::Row &row = table.rows.emplace_back();
        row.emplace_back(std::int64_t(r - 5));
        if (r % 3)
            row.emplace_back(r * 0.5);
        else
            row.emplace_back(jet::write::Null{});
    }
    return table;
}

jet::write::Table verseTable(const std::string &name, int rowCount)
{
    using jet::ColumnType;
    jet::write::Table table{name,
                      {{"sure", ColumnType::Text},
                       {"Length", ColumnType::Integer},
                       {"location", ColumnType::LongInteger},
                       {"oran", ColumnType::Double},
                       {"Ayet", ColumnType::Memo},
                       {"Verse", ColumnType::Memo}},
                      {}};
    // Memo lengths in characters: empty, inline, and on one long-value page;
    // row 2 holds a memo that spans five pages.
    const int memoLengths[] = {0, 20, 300, 700};
    for (int r = 1; r <= rowCount; ++r) {
        // Names from 100 to 255 characters walk the end of the row's data
        // across the first 256 bytes, where Jet 3 rows start a jump table.
        jet::write::Row row{
            r % 2 ? "Sûre " + std::to_string(r) + " çğıİöşü" : turkishText(100 + r / 2 % 156),
            std::int64_t(r * 37 % 65536 - 32768),
            std::int64_t(r) * 100003 - 500000000,
            r * 0.25 - 7.5,
            turkishText(memoLengths[r % 4]),
            "In the name of God, \"the\" Merciful; verse " + std::to_string(r),
        };
        if (r == 1)
            row = {std::string(), std::int64_t(-32768), std::int64_t(std::numeric_limits<std::int32_t>::min()),
                   -1e300, std::string(), turkishText(255)};
        if (r == 2)
            row = {turkishText(255), std::int64_t(32767), std::int64_t(std::numeric_limits<std::int32_t>::max()),
                   8.5, turkishText(10000), std::string("x")};
        // Null in each column in turn, then a row of nothing but Null.
        if (r % 7 == 3)
            row[(r / 7) % row.size()] = jet::write::Null{};
        if (r == 5)
            row.assign(row.size(), jet::write::Null{});
        table.rows.push_back(row);
    }
    return table;
}

} // namespace sample
