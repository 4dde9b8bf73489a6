#pragma once

#include "service/src/storage/ErrorBaseDatos.h"

namespace servicio {

// The store cannot be reached now (its server is down or restarting): the request may be
// tried again later, and nothing it asked for was acknowledged.
class BaseNoDisponible : public ErrorBaseDatos {
public:
    using ErrorBaseDatos::ErrorBaseDatos;
};

}  // namespace servicio
