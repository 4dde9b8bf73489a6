#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace servicio {

// The service's developer log. Lines name methods, paths, statuses and events, never the
// content of a form, a header or a secret. The default destination is standard error.
class Bitacora {
public:
    using Destino = std::function<void(const std::string&)>;

    explicit Bitacora(Destino destino = {});

    void Escribir(std::string_view linea) const;

private:
    Destino destino_;
    mutable std::mutex mutex_;
};

}  // namespace servicio
