#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quenlith {

// An integer passed on to a type that may not hold every value of its own: an int index into
// a std::vector, a std::size_t count given to Qt's int. A value the target cannot hold is a
// bug, not data to wrap around, so it throws instead of turning silently into another number.
template <class To, class From>
requires std::is_integral_v<To> && std::is_integral_v<From>
constexpr To checkedCast(From value) {
    if (!std::in_range<To>(value)) throw std::out_of_range("integer out of the target's range");
    return static_cast<To>(value);
}

// A signed index or count known to be non-negative, as the std::size_t containers take.
template <class From>
requires std::is_integral_v<From>
constexpr std::size_t toIndex(From value) {
    return checkedCast<std::size_t>(value);
}

} // namespace quenlith
