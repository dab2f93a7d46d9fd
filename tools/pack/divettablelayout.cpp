/*
 * Builds the writer's description of the divet table from DivetTable's name and column names, each
 * paired with a type, and a row of Nulls of the same width.
 */
#include "tools/pack/divettablelayout.h"

jet::write::Table DivetTableLayout::emptyTable()
{
    using jet::ColumnType;
    using namespace DivetTable;
    // Must follow ColumnNames index for index.
    constexpr ColumnType types[ColumnCount] = {ColumnType::Text,    ColumnType::Text, ColumnType::Integer,
                                               ColumnType::Integer, ColumnType::Memo, ColumnType::Memo};
    jet::write::Table table;
    table.name = Name;
    for (std::size_t column = 0; column < ColumnCount; ++column)
        table.columns.push_back({ColumnNames[column], types[column]});
    return table;
}

jet::write::Row DivetTableLayout::nullRow()
{
    return jet::write::Row(DivetTable::ColumnCount, jet::write::Null{});
}
