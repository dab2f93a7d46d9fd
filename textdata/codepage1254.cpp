/*
 * Converts between Windows code page 1254 bytes and QString, using iconv with UTF-8 as the middle
 * form. decode replaces each undecodable byte with U+FFFD and gives an empty string if the
 * conversion cannot run at all. encode gives nothing for text that has no code page 1254 form.
 */
#include "textdata/codepage1254.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion through iconv. With replaceInvalid, an undecodable input byte
// becomes U+FFFD; otherwise any failure yields nothing.
std::optional<QByteArray> convert(const char *to, const char *from, const QByteArray &input,
                                  bool replaceInvalid)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;

    QByteArray output;
    // The output gets four bytes per input byte plus 16. A CP1254 byte needs at most three UTF-8
    // bytes, so decoding always fits.
    output.resize(input.size() * 4 + 16);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char *out = output.data();
    size_t outLeft = static_cast<size_t>(output.size());

    std::optional<QByteArray> result;
    for (;;) {
        // A conversion that runs out of output room also fails here, without replacement, and
        // gives nothing.
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            output.truncate(output.size() - static_cast<qsizetype>(outLeft));
            result = output;
            break;
        }
        // EINVAL marks a sequence cut short at the end of the input; only decode asks for
        // replacement, one byte at a time.
        if ((errno == EILSEQ || errno == EINVAL) && replaceInvalid && inLeft > 0 && outLeft >= 3) {
            // U+FFFD in UTF-8
            *out++ = '\xEF';
            *out++ = '\xBF';
            *out++ = '\xBD';
            outLeft -= 3;
            ++in;
            --inLeft;
            continue;
        }
        break;
    }
    iconv_close(cd);
    return result;
}

} // namespace

QString Codepage1254::decode(const QByteArray &bytes)
{
    return QString::fromUtf8(convert("UTF-8", "CP1254", bytes, true).value_or(QByteArray()));
}

std::optional<QByteArray> Codepage1254::encode(const QString &text)
{
    return convert("CP1254", "UTF-8", text.toUtf8(), false);
}
