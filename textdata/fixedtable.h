#pragma once

#include "errors/fatalerror.h"

#include <array>

// A table with lower bound 0 and a fixed upper bound, every element there from
// the start. Every access checks its index (Subscript out of range).
template <typename T, int Upper>
class FixedTable {
public:
    static constexpr int upperBound = Upper;
    static constexpr int size = Upper + 1;

    T &operator()(long long index) { return m_items[checked(index)]; }
    const T &operator()(long long index) const { return m_items[checked(index)]; }

private:
    static std::size_t checked(long long index)
    {
        if (index < 0 || index > Upper)
            throw FatalError::subscriptOutOfRange();
        return static_cast<std::size_t>(index);
    }

    std::array<T, size> m_items{};
};
