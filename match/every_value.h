#pragma once
// A list of every value of an enum that the compiler holds to the enum: a value added to
// the enum is an error until the list has it too, so whatever counts or walks the values
// by the list cannot leave the new one out.

#include <cstddef>
#include <type_traits>

namespace match {

// True when `all` is every value of E in order. E's values must be the default 0, 1, 2, ...;
// `named` is a switch over E with no default that is true for each value it names, and false
// after it. A value added to E is first an error in `named` (-Wswitch); once named there, it
// fails the static_assert that calls this until it is in `all` as well, in its place.
template <typename E, std::size_t N>
constexpr bool listsEveryValue(const E (&all)[N], bool (*named)(std::type_identity_t<E>)) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(all[i]) != i || !named(all[i])) return false;
    return !named(static_cast<E>(N));
}

}  // namespace match
