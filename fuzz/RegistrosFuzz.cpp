// Every wire record the app reads, from one answer body of the service.
#include "FuzzSupport.h"
#include "SilentLog.h"
#include "app/accounts/EditarUsuario.h"
#include "app/admin/VistaUsuarios.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/OpcionArrayWrapper.h"
#include "app/api/RespuestaPermiso.h"
#include "app/api/RespuestaPersonajes.h"
#include "app/api/RespuestaProgreso.h"
#include "app/api/RespuestaSesion.h"

namespace {

template <class... Records>
void ReadAll(std::string_view body) {
    // Whatever the body, each screen gets a record it can show: a status is always there.
    ((void)ApiTelvarion::Leer<Records>(body), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    ReadAll<RespuestaApi, RespuestaSesion, RespuestaPermiso, RespuestaPersonajes, RespuestaProgreso,
            OpcionArrayWrapper, VistaUsuarios::RespuestaUsuarios, EditarUsuario::DatosUsuario>(
        fuzz::Bytes(data, size));
    return 0;
}
