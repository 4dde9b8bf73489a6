/*
 * Reads the system clock and truncates it to whole seconds, so it follows adjustments of the
 * machine's time.
 */
#pragma once

#include <chrono>

#include "service/src/common/Reloj.h"

namespace servicio {

class RelojSistema final : public Reloj {
public:
    std::int64_t Ahora() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace servicio
