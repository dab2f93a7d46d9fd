/*
 * Turns a cell value (a text, a number or nothing) into what the loaders store, raising the
 * matching FatalError on null, unparseable or out-of-range input.
 */
#include "textdata/fieldconversion.h"

#include "errors/fatalerror.h"

#include <QLocale>
#include <cmath>

namespace {

double numberInText(const QString &text)
{
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the user's settings.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw FatalError::typeMismatch();
    return number;
}

} // namespace

QString FieldConversion::toText(const FieldValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *number = std::get_if<double>(&value)) {
        // So 42.0 prints as "42", while 1e15 takes the 'g' form "1e+15".
        if (std::trunc(*number) == *number && std::fabs(*number) < 1e15)
            return QString::number(qint64(*number));
        return QString::number(*number, 'g', 15);
    }
    throw FatalError::invalidUseOfNull();
}

Int16 FieldConversion::toInt16(const FieldValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        throw FatalError::invalidUseOfNull();
    const auto *text = std::get_if<QString>(&value);
    const double number = text ? numberInText(*text) : std::get<double>(value);

    // std::round takes a half away from zero; an exact half goes to the
    // even neighbour instead.
    const bool half = std::fabs(number - std::trunc(number)) == 0.5;
    // 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    const double rounded = half ? 2 * std::round(number / 2) : std::round(number);

    if (!(rounded >= -32768 && rounded <= 32767)) // NaN fails too
        throw FatalError::overflow();
    return Int16(static_cast<long long>(rounded));
}
