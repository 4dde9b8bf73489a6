#pragma once

#include <string_view>
#include <vector>

#include "tools/conformance/RutaProtocolo.h"

// Every route the app sends, with its form fields in the app's order and the record its answer
// is read into. Names come from the app's own Rutas, so a renamed field changes both at once.
class TablaRutas {
public:
    TablaRutas() = delete;

    static const std::vector<RutaProtocolo>& Todas();
    // The route under `clave`; an unknown key is a mistake in this tool and aborts.
    static const RutaProtocolo& De(std::string_view clave);
};
