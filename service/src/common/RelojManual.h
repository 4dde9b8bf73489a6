#pragma once

#include <atomic>

#include "service/src/common/Reloj.h"

namespace servicio {

// A clock that only moves when told to; shared between a test and the service it drives.
class RelojManual final : public Reloj {
public:
    explicit RelojManual(std::int64_t inicio) : segundos_(inicio) {}

    std::int64_t Ahora() const override { return segundos_.load(); }
    void Avanzar(std::int64_t segundos) { segundos_ += segundos; }

private:
    std::atomic<std::int64_t> segundos_;
};

}  // namespace servicio
