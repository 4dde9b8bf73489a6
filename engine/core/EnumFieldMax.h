#pragma once

#include <optional>

namespace engine {

// The largest value a scene file may give a field of enum type E (values run from 0; a flags
// enum gives the sum of all its flags). Specialised beside each enum that a field uses; an enum
// without one takes any value of its underlying type.
template <class E>
inline constexpr std::optional<long long> kEnumFieldMax = std::nullopt;

} // namespace engine
