/*
 * Narrows the reader's exact values to the loaders' three kinds with one visit over the variant,
 * picking each alternative's conversion at compile time.
 */
#include "database/fieldvalue.h"

#include "errors/fatalerror.h"

#include <cmath>
#include <type_traits>

namespace {

double toDouble(const jet::read::Decimal &value)
{
    double whole = 0;
    for (const std::uint32_t word : value.words)
        whole = whole * 4294967296.0 + double(word);
    const double scaled = whole / std::pow(10.0, value.scale);
    return value.negative ? -scaled : scaled;
}

} // namespace

FieldValue fieldValue(const jet::read::Value &exact)
{
    return std::visit(
        [](const auto &value) -> FieldValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? -1.0 : 0.0;
            else if constexpr (std::is_arithmetic_v<T>)
                return double(value);
            else if constexpr (std::is_same_v<T, jet::read::Currency>)
                return double(value.tenThousandths) / 10000.0;
            else if constexpr (std::is_same_v<T, jet::read::Decimal>)
                return toDouble(value);
            else if constexpr (std::is_same_v<T, jet::read::DateTime>)
                return value.days;
            else
                throw FatalError::typeMismatch();
        },
        exact);
}
