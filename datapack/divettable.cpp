/*
 * Builds the divet table's column list in the same order as the Column enum, so one enum value
 * indexes both a column and a row cell.
 */
#include "datapack/divettable.h"

jet4::Table DivetTableLayout::emptyTable()
{
    using jet4::ColumnType;
    jet4::Table table;
    table.name = "divet";
    table.columns = {
        {"sure", ColumnType::Text},      {"Sura", ColumnType::Text},
        {"Length", ColumnType::Integer}, {"location", ColumnType::Integer},
        {"Ayet", ColumnType::Memo},      {"Verse", ColumnType::Memo},
    };
    return table;
}

jet4::Row DivetTableLayout::nullRow()
{
    return jet4::Row(ColumnCount, jet4::Null{});
}
