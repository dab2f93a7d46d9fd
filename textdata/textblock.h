#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// Texts appended one after another and never changed afterwards, kept in
// half the memory UTF-16 takes: each character is one byte, a code into the
// block's alphabet. Codes 0..127 are the ASCII characters themselves; the
// other 128 are given to the other UTF-16 code units in the order they are
// met. A text with a unit the alphabet has no room for is kept as UTF-16. A
// language's verses use a few dozen letters and signs, so they all take one
// byte each.
class TextBlock {
public:
    // Where one text lies in the block.
    struct Span {
        quint32 start = 0;
        quint32 size : 31 = 0;
        quint32 wide : 1 = 0; // UTF-16 rather than codes
    };

    TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Room for this many characters of coded text, so that appending them
    // copies nothing; only the part that is used takes memory. Only a hint.
    void reserve(qsizetype characters);
    Span append(QStringView text);

    QString text(Span span) const;
    // The characters of a span without a copy, valid until the next append:
    // codes into alphabet() for a span that isn't wide, UTF-16 for one that is.
    QByteArrayView codes(Span span) const;
    QStringView wide(Span span) const;
    // The unit of each code; codes not given yet are 0.
    const std::array<char16_t, 256> &alphabet() const { return m_alphabet; }

private:
    // A code for `unit`, which has none yet; none when the alphabet is full.
    std::optional<quint8> newCode(char16_t unit);

    std::vector<quint8> m_codes;
    std::vector<char16_t> m_wide;
    std::array<char16_t, 256> m_alphabet{};
    int m_alphabetSize = 128;
    // Code by unit, 0 for none but for the NUL character; made with the
    // first text.
    std::unique_ptr<quint8[]> m_codeOfUnit;
};

// A text kept in a block, shared with it rather than copied: the text stays
// readable as long as this lives, however the table it came from changes.
class StoredText {
public:
    StoredText() = default;
    StoredText(std::shared_ptr<const TextBlock> block, TextBlock::Span span)
        : m_block(std::move(block)), m_span(span)
    {
    }

    bool isEmpty() const { return m_span.size == 0; }
    QString toString() const { return m_block ? m_block->text(m_span) : QString(); }

private:
    std::shared_ptr<const TextBlock> m_block;
    TextBlock::Span m_span;
};
