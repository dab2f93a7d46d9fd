/*
 * Keeps a std::int16_t whose construction from a wider value and every +, -, += and -= is computed
 * in long long and then range-checked, so Int16(32767) + 1 throws Overflow rather than wrapping; a
 * default value is 0.
 */
#pragma once

#include "errors/fatalerror.h"

#include <cstdint>

// A 16-bit signed integer whose every arithmetic step traps overflow
// (a result outside -32768..32767 raises the Overflow error).
class Int16 {
public:
    constexpr Int16() = default;
    Int16(long long value) : m_value(checked(value)) {}

    constexpr std::int16_t value() const { return m_value; }
    constexpr operator int() const { return m_value; }

    Int16 &operator+=(long long rhs) { m_value = checked(m_value + rhs); return *this; }
    Int16 &operator-=(long long rhs) { m_value = checked(m_value - rhs); return *this; }
    Int16 &operator++() { return *this += 1; }
    Int16 &operator--() { return *this -= 1; }

    friend Int16 operator+(Int16 a, long long b) { return Int16(static_cast<long long>(a.m_value) + b); }
    friend Int16 operator-(Int16 a, long long b) { return Int16(static_cast<long long>(a.m_value) - b); }
    // Exact int overloads keep Int16 + int from tying with built-in int arithmetic reached through
    // operator int.
    friend Int16 operator+(Int16 a, int b) { return a + static_cast<long long>(b); }
    friend Int16 operator-(Int16 a, int b) { return a - static_cast<long long>(b); }
    friend Int16 operator+(Int16 a, Int16 b) { return a + static_cast<long long>(b.m_value); }
    friend Int16 operator-(Int16 a, Int16 b) { return a - static_cast<long long>(b.m_value); }
    friend Int16 operator+(int a, Int16 b) { return b + a; }
    // a becomes an Int16 first, so an a outside the range throws even when the difference would
    // fit.
    friend Int16 operator-(int a, Int16 b) { return Int16(a) - b; }

private:
    static std::int16_t checked(long long v)
    {
        if (v < -32768 || v > 32767)
            throw FatalError::overflow();
        return static_cast<std::int16_t>(v);
    }

    std::int16_t m_value = 0;
};
