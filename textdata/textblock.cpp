#include "textdata/textblock.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t FirstNonAscii = 0x80;
constexpr std::size_t Units = std::size_t(1) << 16;
// Units looked at at a time for a run of ASCII.
constexpr qsizetype Chunk = 8;

// Copies the ASCII units at the start of `units` into `out` as their codes,
// a chunk at a time, up to the first chunk that holds another unit; returns
// how many were copied. The verses' letters are ASCII but for about one in
// twelve, so most of a verse goes through here.
qsizetype copyAsciiChunks(const char16_t *units, qsizetype size, quint8 *out)
{
    qsizetype done = 0;
#ifdef __SSE2__
    const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; size - done >= Chunk; done += Chunk) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + done));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, beyondAscii), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + done), _mm_packus_epi16(chunk, chunk));
    }
#else
    Q_UNUSED(units);
    Q_UNUSED(size);
    Q_UNUSED(out);
#endif
    return done;
}

} // namespace

TextBlock::TextBlock()
{
    for (char16_t unit = 0; unit < FirstNonAscii; ++unit)
        m_alphabet[unit] = unit;
}

// Only a hint: without the room, appending works the same.
void TextBlock::reserve(qsizetype characters)
{
    try {
        m_codes.reserve(m_codes.size() + std::size_t(characters));
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
    }
}

TextBlock::Span TextBlock::append(QStringView text)
{
    // Spans count in 32 bits; a block never holds more than a database.
    constexpr qsizetype Limit = std::numeric_limits<qint32>::max();
    const qsizetype size = text.size();
    if (size > Limit || qsizetype(m_codes.size()) > Limit - size || qsizetype(m_wide.size()) > Limit - size)
        throw std::bad_alloc();

    Span span;
    span.size = quint32(size);
    const std::size_t start = m_codes.size();
    m_codes.resize(start + std::size_t(size));
    quint8 *out = m_codes.data() + start;
    const char16_t *units = text.utf16();
    if (!m_codeOfUnit) {
        m_codeOfUnit = std::make_unique<quint8[]>(Units);
        std::copy(m_alphabet.begin(), m_alphabet.begin() + FirstNonAscii, m_codeOfUnit.get());
    }
    const quint8 *codes = m_codeOfUnit.get();
    for (qsizetype i = 0; i < size;) {
        i += copyAsciiChunks(units + i, size - i, out + i);
        // Then one at a time, up to and with the first unit beyond ASCII.
        for (bool ascii = true; ascii && i < size; ++i) {
            const char16_t unit = units[i];
            ascii = unit < FirstNonAscii;
            quint8 code = codes[unit];
            if (code == 0 && unit != 0) {
                const std::optional<quint8> given = newCode(unit);
                if (!given) {
                    m_codes.resize(start);
                    span.start = quint32(m_wide.size());
                    span.wide = 1;
                    m_wide.insert(m_wide.end(), units, units + size);
                    return span;
                }
                code = *given;
            }
            out[i] = code;
        }
    }
    span.start = quint32(start);
    return span;
}

std::optional<quint8> TextBlock::newCode(char16_t unit)
{
    if (m_alphabetSize == int(m_alphabet.size()))
        return std::nullopt;
    const auto code = quint8(m_alphabetSize++);
    m_codeOfUnit[unit] = code;
    m_alphabet[code] = unit;
    return code;
}

QString TextBlock::text(Span span) const
{
    if (span.wide)
        return wide(span).toString();
    const QByteArrayView stored = codes(span);
    QString text(stored.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (char code : stored)
        *out++ = m_alphabet[quint8(code)];
    return text;
}

QByteArrayView TextBlock::codes(Span span) const
{
    return span.wide ? QByteArrayView() : QByteArrayView(m_codes.data() + span.start, span.size);
}

QStringView TextBlock::wide(Span span) const
{
    return span.wide ? QStringView(m_wide.data() + span.start, span.size) : QStringView();
}
