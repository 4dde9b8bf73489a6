#pragma once

#include <cstdint>

namespace servicio {

// Wall-clock seconds since the Unix epoch. Every expiry (sessions, codes, permits, lockouts) reads
// time through this interface so tests can move time forward instead of sleeping.
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual std::int64_t Ahora() const = 0;
};

}  // namespace servicio
