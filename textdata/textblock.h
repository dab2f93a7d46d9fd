#pragma once

#include "platform/largebuffer.h"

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

        // The span as one number, and back.
        quint64 key() const { return quint64(start) | quint64(size) << 32 | quint64(wide) << 63; }
        static Span fromKey(quint64 key)
        {
            Span span;
            span.start = quint32(key);
            span.size = quint32(key >> 32) & 0x7FFFFFFFu;
            span.wide = quint32(key >> 63);
            return span;
        }
    };

    TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Room for this many characters of coded text, so that appending them
    // copies nothing; only the part that is used takes memory. Only a hint.
    void reserve(qsizetype characters);
    Span append(QStringView text);
    // Gives back the room reserved and not used, once the texts are in.
    void squeeze() { m_codes.squeeze(); }

    QString text(Span span) const;
    // The characters of a span without a copy, valid until the next append:
    // codes into alphabet() for a span that isn't wide, UTF-16 for one that is.
    QByteArrayView codes(Span span) const;
    QStringView wide(Span span) const;
    // The unit of each code; codes not given yet are 0.
    const std::array<char16_t, 256> &alphabet() const { return m_alphabet; }

private:
    // The code of `unit`, a unit beyond ASCII, given one when it has none
    // yet; none when the alphabet is full.
    std::optional<quint8> codeBeyondAscii(char16_t unit);
    // A code for `unit`, which has none yet; none when the alphabet is full.
    std::optional<quint8> newCode(char16_t unit);
    // Keeps `units` as UTF-16, dropping the codes from `start` on.
    Span appendWide(std::size_t start, QStringView units);

    LargeBuffer m_codes;
    std::vector<char16_t> m_wide;
    std::array<char16_t, 256> m_alphabet{};
    int m_alphabetSize = 128;
    // The code of each unit beyond ASCII by its high byte and then its low
    // byte, 0 for none: a row of 256 for each high byte met, so that the few
    // letters of a language take a few rows rather than a table of all
    // 65,536 units.
    std::array<std::unique_ptr<quint8[]>, 256> m_codeOfUnit;
};
