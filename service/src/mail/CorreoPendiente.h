#pragma once

#include <cstdint>

#include "service/src/mail/Correo.h"

namespace servicio {

// A message of the store's mail queue, with its place in it.
struct CorreoPendiente {
    std::int64_t id = 0;
    Correo correo;
};

}  // namespace servicio
