#pragma once

// Little-endian numbers, as Jet files keep them throughout: read from bytes
// the caller has checked, stored into page buffers.

#include <QByteArrayView>
#include <QtEndian>
#include <cstdint>

namespace jet::bytes {

inline std::uint8_t u8(QByteArrayView bytes, qsizetype at) { return std::uint8_t(bytes[at]); }
inline std::uint16_t u16(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); }
inline std::uint32_t u32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }

inline void put8(std::uint8_t *at, std::uint8_t value) { *at = value; }
inline void put16(std::uint8_t *at, std::uint16_t value) { qToLittleEndian(value, at); }
inline void put32(std::uint8_t *at, std::uint32_t value) { qToLittleEndian(value, at); }
inline void putF64(std::uint8_t *at, double value) { qToLittleEndian(value, at); }

} // namespace jet::bytes
