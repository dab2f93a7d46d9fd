#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <variant>

// A cell exactly as its column's type holds it.
namespace jet::read {

// Currency: a whole number of ten-thousandths.
struct Currency {
    std::int64_t tenThousandths = 0;
    bool operator==(const Currency &) const = default;
};

// Decimal: a 128-bit whole number, its 32-bit words the most significant
// first, of which the last `scale` digits lie after the point.
struct Decimal {
    bool negative = false;
    std::array<std::uint32_t, 4> words{};
    int scale = 0;
    bool operator==(const Decimal &) const = default;
};

// Date/time: whole days since 30 December 1899; the fraction's magnitude is
// the time of day, also before that day.
struct DateTime {
    double days = 0;
    bool operator==(const DateTime &) const = default;
};

// A GUID (replication id) as stored: its first three groups little-endian.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const Guid &) const = default;
};

// Binary, OLE object, and columns of a type unknown to the reader: their
// bytes.
struct Bytes {
    QByteArray bytes;
    bool operator==(const Bytes &) const = default;
};

// Null; Yes/No; Byte; Integer; Long Integer; Single; Double; Currency;
// Decimal; Date/Time; GUID; Text and Memo; Binary and OLE object.
using Value = std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, float, double, Currency,
                           Decimal, DateTime, Guid, QString, Bytes>;

} // namespace jet::read
