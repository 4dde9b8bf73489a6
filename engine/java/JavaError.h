#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A call across the Java bridge failed: no such class or method, wrong arguments, or an exception
// raised on the Java side. It goes to the caller, as the platform's own bridge would.
class JavaError : public std::runtime_error {
public:
    explicit JavaError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
