/*
 * Stores appended texts as one byte per character. ASCII units are their own codes, other units
 * receive codes 128 to 255 when first met, and a text that meets a unit after every code is taken
 * is kept whole as UTF-16. With SSE2, sixteen units are coded at a time and only the positions
 * beyond ASCII are patched. Reading maps codes back through the alphabet.
 */
#include "textdata/textblock.h"

#include <bit>
#include <limits>
#include <new>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t FirstNonAscii = 0x80;

#ifdef __SSE2__
// Units coded at a time.
constexpr qsizetype Chunk = 16;

// Stores a chunk of units as if each were ASCII, which the verses' letters
// are but for about one in twelve; returns a bit for each unit i that is
// not, whose byte is to be coded over.
unsigned storeChunkAsAscii(const char16_t *units, quint8 *out)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + 8));
    // packus saturates each unit to 0..255, so ASCII units land exactly. Every other position is
    // overwritten afterwards from its bit in the mask.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(low, high));
    const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
    // A unit ANDed with 0xFF80 gives zero only below 0x80. packs turns each comparison into a 0xFF
    // or 0x00 byte, movemask takes one bit per unit, and inverting marks the units beyond ASCII.
    // For example, 0x00E7 at index 3 sets bit 3.
    const __m128i lowAscii = _mm_cmpeq_epi16(_mm_and_si128(low, beyondAscii), _mm_setzero_si128());
    const __m128i highAscii = _mm_cmpeq_epi16(_mm_and_si128(high, beyondAscii), _mm_setzero_si128());
    return ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(lowAscii, highAscii))) & 0xFFFFu;
}
#endif

} // namespace

TextBlock::TextBlock()
{
    // Codes 0 to 127 map to themselves, so decoding needs no special case for ASCII.
    for (char16_t unit = 0; unit < FirstNonAscii; ++unit)
        m_alphabet[unit] = unit;
}

// Only a hint: without the room, appending works the same.
void TextBlock::reserve(qsizetype characters)
{
    try {
        m_codes.reserve(m_codes.size() + std::size_t(characters));
    } catch (const std::bad_alloc &) {
    }
}

inline std::optional<quint8> TextBlock::codeBeyondAscii(char16_t unit)
{
    const quint8 *row = m_codeOfUnit[unit >> 8].get();
    // A missing row and a 0 entry both mean no code yet. 0 is free to mark this because codes
    // beyond ASCII start at 128.
    if (const quint8 code = row ? row[quint8(unit)] : 0)
        return code;
    return newCode(unit);
}

TextBlock::Span TextBlock::append(QStringView text)
{
    // Spans count in 32 bits; a block never holds more than a database.
    constexpr qsizetype Limit = std::numeric_limits<qint32>::max();
    const qsizetype size = text.size();
    // Each sum is tested as Limit minus size, so the check itself can't overflow. A size up to
    // Limit also fits the span's 31-bit field.
    if (size > Limit || qsizetype(m_codes.size()) > Limit - size || qsizetype(m_wide.size()) > Limit - size)
        throw std::bad_alloc();

    const std::size_t start = m_codes.size();
    m_codes.resize(start + std::size_t(size));
    quint8 *out = reinterpret_cast<quint8 *>(m_codes.data()) + start;
    const char16_t *units = text.utf16();
    qsizetype i = 0;
#ifdef __SSE2__
    for (; size - i >= Chunk; i += Chunk) {
        // Clearing the lowest set bit each pass visits the marked units in order: a mask of 0b1010
        // visits units 1 then 3.
        for (unsigned beyond = storeChunkAsAscii(units + i, out + i); beyond != 0; beyond &= beyond - 1) {
            const qsizetype at = i + std::countr_zero(beyond);
            const std::optional<quint8> code = codeBeyondAscii(units[at]);
            // Codes already given to earlier units of this text stay in the alphabet.
            if (!code)
                return appendWide(start, text);
            out[at] = *code;
        }
    }
#endif
    // Codes the tail of fewer than sixteen units, or the whole text without SSE2.
    for (; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < FirstNonAscii) {
            out[i] = quint8(unit);
            continue;
        }
        const std::optional<quint8> code = codeBeyondAscii(unit);
        if (!code)
            return appendWide(start, text);
        out[i] = *code;
    }
    Span span;
    span.start = quint32(start);
    span.size = quint32(size);
    return span;
}

std::optional<quint8> TextBlock::newCode(char16_t unit)
{
    // m_alphabetSize starts at 128 and reaches 256 once 128 units beyond ASCII have codes; no code
    // is left after that.
    if (m_alphabetSize == int(m_alphabet.size()))
        return std::nullopt;
    std::unique_ptr<quint8[]> &row = m_codeOfUnit[unit >> 8];
    if (!row)
        row = std::make_unique<quint8[]>(256);
    const auto code = quint8(m_alphabetSize++);
    row[quint8(unit)] = code;
    m_alphabet[code] = unit;
    return code;
}

TextBlock::Span TextBlock::appendWide(std::size_t start, QStringView units)
{
    // Cuts off this text's partial codes, so m_codes holds only complete coded texts.
    m_codes.resize(start);
    Span span;
    span.start = quint32(m_wide.size());
    span.size = quint32(units.size());
    span.wide = 1;
    m_wide.insert(m_wide.end(), units.utf16(), units.utf16() + units.size());
    return span;
}

QString TextBlock::text(Span span) const
{
    if (span.wide)
        return wide(span).toString();
    const QByteArrayView stored = codes(span);
    // Leaving the string uninitialized is sound because the loop writes every character.
    QString text(stored.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (char code : stored)
        *out++ = m_alphabet[quint8(code)];
    return text;
}

QByteArrayView TextBlock::codes(Span span) const
{
    // An empty view is what a span of the other kind gives.
    return span.wide ? QByteArrayView() : QByteArrayView(m_codes.data() + span.start, span.size);
}

QStringView TextBlock::wide(Span span) const
{
    return span.wide ? QStringView(m_wide.data() + span.start, span.size) : QStringView();
}
