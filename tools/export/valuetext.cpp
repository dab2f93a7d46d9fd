/*
 * Turns each reader value into the text of one CSV field. csvField visits the variant and hands
 * each alternative to a formatter here. Currency and decimal values are built from their integer
 * digits and placed with withPoint, never through floating point, so they stay exact. Floats use
 * the shortest form from to_chars that reads back unchanged, and dates are turned from a day count
 * since 1899-12-30 into calendar text.
 */
#include "tools/export/valuetext.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

using namespace jet::read;

namespace {

template <typename Real>
QString shortest(Real value)
{
    std::array<char, 64> digits;
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // If the conversion fails, the result is an empty string.
    return QString::fromLatin1(digits.data(), error == std::errc() ? end - digits.data() : 0);
}

// The digits of a whole number, with the point placed `scale` digits from
// the end.
QString withPoint(QString digits, int scale, bool negative)
{
    if (scale > 0) {
        // Pads so that a digit stands before the point: "5" with scale 4 becomes "00005", then
        // "0.0005".
        if (digits.size() <= scale)
            digits.prepend(QString(scale + 1 - digits.size(), QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QString currency(const Currency &value)
{
    const bool negative = value.tenThousandths < 0;
    // Negating after the cast to unsigned avoids the overflow that negating the most negative
    // signed value would cause. For example, -12345 gives magnitude 12345, which prints as
    // "-1.2345".
    const std::uint64_t magnitude =
        negative ? 0 - std::uint64_t(value.tenThousandths) : std::uint64_t(value.tenThousandths);
    return withPoint(QString::number(magnitude), 4, negative);
}

QString decimal(const Decimal &value)
{
    // Long division by ten, word by word, most significant first.
    std::array<std::uint32_t, 4> words = value.words;
    QString reversed;
    bool zero = false;
    // Each pass divides the 128-bit value by ten and appends the remainder as the next digit from
    // the right. The loop stops once the quotient is zero, so a zero value still yields "0".
    while (!zero) {
        std::uint64_t remainder = 0;
        zero = true;
        for (std::uint32_t &word : words) {
            const std::uint64_t current = remainder << 32 | word;
            word = std::uint32_t(current / 10);
            remainder = current % 10;
            zero = zero && word == 0;
        }
        reversed += QLatin1Char(char('0' + remainder));
    }
    // A negative zero prints without a sign.
    const bool negative = value.negative && reversed != QLatin1String("0");
    std::reverse(reversed.begin(), reversed.end());
    return withPoint(reversed, value.scale, negative);
}

// Access keeps dates from the year 100 to 9999.
constexpr double FirstDay = -657434; // 100-01-01
constexpr double LastDay = 2958466;  // 10000-01-01

QString dateTime(const DateTime &value)
{
    // This also catches NaN, since every comparison with NaN is false; such values print as their
    // bare day number.
    if (!(value.days >= FirstDay && value.days < LastDay))
        return shortest(value.days);
    const double day = std::trunc(value.days);
    // The fraction is taken as an absolute value, so before the base date the time still counts
    // forward from midnight: -1.25 gives day -1, 21600 seconds, which is 1899-12-29 06:00:00.
    qint64 seconds = std::llround(std::abs(value.days - day) * 86400);
    qint64 days = qint64(day);
    // Rounding can reach a whole day: a fraction of 0.999999 rounds to 86400 seconds, which
    // carries into the next day at 00:00:00.
    if (seconds == 86400) {
        ++days;
        seconds = 0;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    return QString::asprintf("%04d-%02d-%02d %02lld:%02lld:%02lld", date.year(), date.month(), date.day(),
                             seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString guid(const Guid &value)
{
    const auto &b = value.bytes;
    // The first three groups are printed with their bytes reversed and the last eight bytes in
    // stored order.
    return QString::asprintf("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2],
                             b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                             b[15]);
}

} // namespace

QString quoted(QString text)
{
    // For example, say "hi" becomes "say ""hi""".
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString csvField(const Value &value)
{
    return std::visit(
        [](const auto &cell) -> QString {
            using T = std::decay_t<decltype(cell)>;
            // Null gives an empty field, while an empty text gives two quotes. bool is tested
            // before the integral branch, which would match it too.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, QString>)
                return quoted(cell);
            else if constexpr (std::is_same_v<T, bool>)
                return cell ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_floating_point_v<T>)
                return shortest(cell);
            else if constexpr (std::is_integral_v<T>)
                return QString::number(cell);
            else if constexpr (std::is_same_v<T, Currency>)
                return currency(cell);
            else if constexpr (std::is_same_v<T, Decimal>)
                return decimal(cell);
            else if constexpr (std::is_same_v<T, DateTime>)
                return dateTime(cell);
            else if constexpr (std::is_same_v<T, Guid>)
                return guid(cell);
            else
                return QLatin1String("0x") + QString::fromLatin1(cell.bytes.toHex().toUpper());
        },
        value);
}
