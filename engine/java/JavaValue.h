#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A reference to a Java object held on this side of the bridge. Null is no object.
enum class JavaHandle : uint64_t { Null = 0 };

// An argument or result crossing the bridge: null, boolean, int, float, string or object.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::string, JavaHandle>;

} // namespace engine
