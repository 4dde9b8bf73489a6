#pragma once

#include <functional>

// How long a mailbox is watched for a code: mail may leave a service after its answer, and
// pass through a mail server on the way.
class EsperaCorreo {
public:
    EsperaCorreo() = delete;

    static constexpr double kSegundos = 60;

    // Calls `llego` every so often until it says true or the time is up; true when it came.
    static bool Hasta(const std::function<bool()>& llego);
};
