/*
 * Holds a fixed list of the fields whose change makes another consistent table, each with the
 * changes it covers and why, and decides whether one changed field falls under an entry. `listed`
 * switches on the field's kind. Most kinds are listed for any change. A column type is listed only
 * when the old and new types hold the same kind of bytes, a row offset only when its deleted flag
 * flips, and a column length only when a Text or Binary column grows. Other is never listed.
 */
#include "tools/sweep/listedfields.h"

#include "jet/format/codes.h"

namespace sweep {
namespace {

using jet::ColumnType;

// Types whose cells hold the same bytes: a cell of one is a cell of the
// other, as long as its column allows.
int kindOfBytes(ColumnType type)
{
    // 0 marks a type with no partner: `listed` demands a nonzero kind, so two types that both map
    // to 0 are never taken as holding the same bytes.
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Binary:
    case ColumnType::UnnamedBinary:
        return 1; // bytes in the row, up to the column's length
    case ColumnType::Memo:
    case ColumnType::Ole:
        return 2; // bytes in long-value rows, as the cell points to them
    default:
        return 0;
    }
}

// Each kind appears here once. `entry` returns the first match, and `listedFields` prints the
// entries in this order.
const std::vector<ListedField> List{
    {FieldKind::ColumnName, "any, its length too",
     "a column's name: the same cells under another name are another table's column (the loaders, asking for "
     "the name they know, find none: 3265)"},
    {FieldKind::ColumnType, "to a type that holds the same bytes (Text, Binary and 0x0D; Memo and OLE)",
     "the same cells read as another kind of value: text as bytes, bytes as text (a Jet 4 text of odd length "
     "still refused)"},
    {FieldKind::ColumnLength, "of a Text or Binary column, grown",
     "a longer column holds every cell a shorter one holds"},
    {FieldKind::CatalogName, "any",
     "the table's name in the catalog: another name is another table, and the file has no table of the name "
     "asked for (3078)"},
    {FieldKind::CatalogType, "any",
     "the catalog entry's kind: of another kind, the entry is no table, and the file has none of the name "
     "asked for (3078)"},
    {FieldKind::CatalogParent, "any",
     "the catalog entry's container: outside the Tables container the entry is no table, and the file has none "
     "of the name asked for (3078)"},
    {FieldKind::RowOffset, "its deleted flag, set or cleared",
     "a row deleted, and its table's row count not yet brought down, as Access leaves them (or the place a moved "
     "row was kept, left when the row was deleted): the table without the row, or with it"},
    {FieldKind::RowCell, "any, of text or a number",
     "a row's stored value: the same row holding other letters or another number, as Access would write it; "
     "the file says nowhere what a row should hold"},
    {FieldKind::LongValue, "any, of the text it holds",
     "a memo's text, kept in long-value rows: other letters, as Access would write them"},
    {FieldKind::NullMask, "any",
     "a cell made Null, or a Null one given the bytes its place holds: a row Access would write as well "
     "(a loader that reads the Null ends with 94)"},
    {FieldKind::VariableOffsets, "any that keeps them in order",
     "where one cell of a row ends and the next begins: the bytes of one given to its neighbour, two other "
     "values as Access would write them"},
    {FieldKind::HeaderCodePage, "any, of a Jet 3 file",
     "Jet 3 keeps text one byte per character in the code page its header records: in another, the same bytes "
     "are other letters"},
};

} // namespace

const std::vector<ListedField> &listedFields()
{
    return List;
}

const ListedField *listed(const Field &field, std::uint64_t fieldBefore, std::uint64_t fieldAfter)
{
    // Linear scan of List. It yields nullptr only for a kind with no entry, and every kind the
    // switch hands it has one.
    const auto entry = [](FieldKind kind) {
        for (const ListedField &listed : List)
            if (listed.kind == kind)
                return &listed;
        return static_cast<const ListedField *>(nullptr);
    };
    // For these kinds every change is listed, whatever the field held before and after.
    switch (field.kind) {
    case FieldKind::ColumnName:
    case FieldKind::CatalogName:
    case FieldKind::CatalogType:
    case FieldKind::CatalogParent:
    case FieldKind::HeaderCodePage:
    case FieldKind::RowCell:
    case FieldKind::LongValue:
    case FieldKind::NullMask:
    case FieldKind::VariableOffsets:
        return entry(field.kind);
    case FieldKind::ColumnType: {
        // The whole field's values are read as type codes. For example, Text to Binary gives 1 and
        // 1, so it is listed. Text to Memo gives 1 and 2, and a change between two types that both
        // give 0 fails the nonzero test, so both return nullptr.
        const int before = kindOfBytes(ColumnType(fieldBefore));
        return before != 0 && before == kindOfBytes(ColumnType(fieldAfter)) ? entry(field.kind) : nullptr;
    }
    case FieldKind::RowOffset:
        // The XOR keeps only the bits that changed. A change that leaves the Deleted bit alone,
        // moving only the offset, returns nullptr.
        return (fieldBefore ^ fieldAfter) & jet::RowOffset::Deleted ? entry(field.kind) : nullptr;
    case FieldKind::ColumnLength:
        // This tests the column's type, not the stored value, and only growth counts. For example,
        // a length of 50 becoming 60 is listed, while 60 becoming 50 or staying 50 is not.
        return (field.type == ColumnType::Text || field.type == ColumnType::Binary) && fieldAfter > fieldBefore
            ? entry(field.kind)
            : nullptr;
    // Other leaves the switch and ends with nullptr.
    case FieldKind::Other:
        break;
    }
    return nullptr;
}

} // namespace sweep
