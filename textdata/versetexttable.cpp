/*
 * Stores each text by appending it to the shared block and keeping its span in the checked slot.
 */
#include "textdata/versetexttable.h"

VerseTextTable::VerseTextTable() : m_block(std::make_shared<TextBlock>())
{
}

void VerseTextTable::set(long long index, QStringView text)
{
    TextBlock::Span &slot = m_spans(index);
    slot = m_block->append(text);
}
