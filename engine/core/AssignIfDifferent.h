#pragma once

#include <utility>

namespace engine {

// Sets `field` to `value` unless it already holds it; true when it changed. Setters use it so
// that marking something dirty or notifying happens only on a real change:
//     if (AssignIfDifferent(size_, size)) Changed();
template <class T, class V>
bool AssignIfDifferent(T& field, V&& value) {
    if (field == value) return false;
    field = std::forward<V>(value);
    return true;
}

} // namespace engine
