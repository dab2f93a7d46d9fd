#pragma once

#include "textdata/fixedtable.h"
#include "textdata/textblock.h"

#include <QString>
#include <memory>

// The verse texts of a language: a table of strings with lower bound 0 whose
// every access checks its index (Subscript out of range). The texts lie in
// one block, a byte per character, and are decoded when one is read; a
// search scans them where they lie, and a results line shares its text with
// the block instead of copying it.
class VerseTextTable {
public:
    static constexpr int upperBound = 6237;

    VerseTextTable();

    // The text in slot `index`.
    // A copy, and const so that assigning to it, which would change nothing,
    // does not compile: set() stores.
    const QString operator()(long long index) const { return m_block->text(m_spans(index)); }
    // The slot is checked before anything is stored.
    void set(long long index, QStringView text);
    // Room for this many characters of texts to come (see TextBlock).
    void reserve(qsizetype characters) { m_block->reserve(characters); }
    // Gives back the room reserved and not used, once the texts are in.
    void squeeze() { m_block->squeeze(); }

    // Where the text of slot `index` lies in block().
    TextBlock::Span span(long long index) const { return m_spans(index); }
    const TextBlock &block() const { return *m_block; }
    // The block, for a holder that keeps texts of it readable however long
    // it lives, after the table is gone or replaced.
    std::shared_ptr<const TextBlock> sharedBlock() const { return m_block; }

private:
    std::shared_ptr<TextBlock> m_block;
    FixedTable<TextBlock::Span, upperBound> m_spans;
};
