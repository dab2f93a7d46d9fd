#pragma once

#include <QtGlobal>

namespace jet::read {

struct ColumnDefinition;

// The fields of a file the reader reads, each where it lies, told to an
// observer set on the pages (Pages::observe) or handed to the header's
// functions: for a tool that needs to know what each byte of a file is.
// Without an observer nothing is told, and nothing is spent beyond asking
// whether there is one.
enum class ReadField {
    // The header page.
    Signature,
    Version,
    CodePage,
    Password,
    CreationDate,
    // Any page named by a pointer: its kind.
    PageKind,
    // Data pages.
    FreeSpace,
    PageOwner,
    RowCount,
    RowOffset,
    // A table definition and the pages it goes on to.
    DefinitionLength,
    NextPage,
    MaxColumns,
    VariableColumns,
    ColumnCount,
    RealIndexCount,
    UsageMap,
    FreeMap,
    ColumnType,
    ColumnNumber,
    ColumnFlags,
    ColumnFixedOffset,
    ColumnVariablePlace,
    ColumnLength,
    ColumnScale,
    ColumnNameLength,
    ColumnName,
    // A row of a table, and its parts.
    Row,
    RowColumnCount,
    Cell,
    VariableOffsets,
    NullMask,
    // A table's usage map; a row of a memo's long value, and its link to
    // the next.
    UsageMapRow,
    LongValue,
    LongValueLink,
};

struct FieldRead {
    ReadField field;
    qint64 offset = 0; // in the file
    qint64 size = 0;
    quint32 table = 0; // the definition page of the table it belongs to; 0: none
    // The column it is of, if any: valid only while it is told.
    const ColumnDefinition *column = nullptr;
};

class FieldObserver {
public:
    virtual ~FieldObserver() = default;
    virtual void read(const FieldRead &field) = 0;
};

} // namespace jet::read
