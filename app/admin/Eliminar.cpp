#include "app/admin/Eliminar.h"

#include "app/admin/PanelResultado.h"
#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "engine/core/Log.h"

void Eliminar::Registrar() {
    RegistrarLista<Eliminar>("Eliminar")
        .Field("panelConfirmado", &Eliminar::panelConfirmado)
        .Field("panelNoBorrado", &Eliminar::panelNoBorrado);
}

void Eliminar::Start() {
    if (!panelConfirmado || !panelNoBorrado) engine::Log::Error("Los paneles no están asignados en la escena.");
    EscucharBusqueda();
    StartTask(CargarPersonajes());
}

engine::Task Eliminar::EliminarPersonaje(int idCapturado) {
    // No question first: the row's action is the confirmation.
    engine::WebForm form;
    // The request is a POST; this form field carries the actual verb.
    form.Add(Rutas::Campos::Metodo, Rutas::Valores::Delete);
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::AdminPersonaje(idCapturado), form),
                                  [this](const std::string& texto) { AlResponder(texto); });
}

void Eliminar::AlResponder(const std::string& texto) {
    const auto r = ApiTelvarion::Leer<RespuestaApi>(texto);
    if (ApiTelvarion::SesionVencida(r)) return;
    if (r.Ok()) {
        PanelResultado::Mostrar(*this, panelConfirmado);
        // The rows keep matching the search text: a row moving under the finger would let the
        // next tap delete a character the search had hidden.
        StartTask(CargarPersonajes(Filas::SegunBusqueda));
        return;
    }
    ApiTelvarion::Mostrar(nullptr, r.message);
    PanelResultado::Mostrar(*this, panelNoBorrado);
}
