/*
 * Keeps failed scans in a list per account in the stored settings and sends them again one by one.
 * Encolar adds an id; on each frame Update asks Toca whether a send is due and starts
 * EnviarSiguiente, which posts the front id and uses Clasificar's verdict to drop the entry, move
 * it back or leave it. The lists are read anew from Settings for each operation, while the object
 * holds just the timing.
 */
#include "app/ar/ColaEscaneos.h"

#include <algorithm>
#include <charconv>

#include "app/api/ApiTelvarion.h"
#include "app/api/PeticionesEnCurso.h"
#include "app/api/RespuestaApi.h"
#include "app/api/Rutas.h"
#include "app/ar/EscaneoRegistro.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/WebForm.h"
#include "engine/settings/Settings.h"

using engine::Settings;

namespace {

// "7,3,5": the ids in the order they were kept. Anything else in the value is skipped, so a
// hand-edited or damaged entry loses only itself.
std::vector<int> Leer(const std::string& texto) {
    std::vector<int> ids;
    size_t inicio = 0;
    // An empty text or a trailing comma gives one empty entry, skipped without a warning. For
    // "7,3" the passes cover 0 to 1 and 2 to 3, then inicio is 4 and the loop ends.
    while (inicio <= texto.size()) {
        const size_t fin = std::min(texto.find(',', inicio), texto.size());
        int id = 0;
        const char* desde = texto.data() + inicio;
        const char* hasta = texto.data() + fin;
        auto [resto, error] = std::from_chars(desde, hasta, id);
        // The whole entry must be a positive int: "7a" stops short of hasta, and a number too big
        // for int sets error.
        if (fin > inicio && error == std::errc() && resto == hasta && id > 0) ids.push_back(id);
        else if (fin > inicio) engine::Log::Warning("Entrada ilegible en la cola de escaneos; se ignora.");
        inicio = fin + 1;
    }
    return ids;
}

std::string Escribir(const std::vector<int>& ids) {
    std::string texto;
    for (int id : ids) texto += (texto.empty() ? "" : ",") + std::to_string(id);
    return texto;
}

} // namespace

ColaEscaneos& ColaEscaneos::Obtener() {
    if (instancia) return *instancia;
    engine::Object& objeto = engine::Object::Create("ColaEscaneos");
    objeto.MarkPersistent();
    ColaEscaneos& cola = objeto.AddComponent<ColaEscaneos>();
    instancia = cola;
    return cola;
}

std::string ColaEscaneos::Clave(std::string_view email) { return "escaneos_pendientes_" + std::string(email); }

std::vector<int> ColaEscaneos::Pendientes(std::string_view email) {
    return Leer(Settings::Current().GetString(Clave(email)));
}

void ColaEscaneos::Guardar(std::string_view email, const std::vector<int>& ids) {
    Settings& ajustes = Settings::Current();
    // An empty list removes the key, because Toca takes the key's presence as the sign that
    // something waits.
    if (ids.empty()) ajustes.DeleteKey(Clave(email));
    else ajustes.SetString(Clave(email), Escribir(ids));
    ajustes.Save();
}

void ColaEscaneos::Encolar(std::string_view email, int idPersonaje) {
    std::vector<int> ids = Pendientes(email);
    if (std::find(ids.begin(), ids.end(), idPersonaje) == ids.end()) {
        ids.push_back(idPersonaje);
        Guardar(email, ids);
    }
    // The scan has just failed, which counts as the first try: the queue waits for the next
    // answer of the service or its pause.
    contestadasVistas = PeticionesEnCurso::Contestadas();
    // A wait already running is left alone, so further failures don't push the retry back. With
    // the first pause of 5 s, a failure at time 100 sets the retry for 105.
    if (!enviando && proximoIntento <= engine::Engine::Current().Time()) Pausar();
}

void ColaEscaneos::Quitar(std::string_view email, int idPersonaje) {
    std::vector<int> ids = Pendientes(email);
    const auto quedan = std::remove(ids.begin(), ids.end(), idPersonaje);
    if (quedan == ids.end()) return;
    ids.erase(quedan, ids.end());
    Guardar(email, ids);
}

std::vector<int> ColaEscaneos::SinMarca(std::string_view email) {
    std::vector<int> ids = Pendientes(email);
    const auto quedan = std::remove_if(ids.begin(), ids.end(), [email](int id) {
        return Settings::Current().HasKey(EscaneoRegistro::ClaveMarca(email, id));
    });
    if (quedan != ids.end()) {
        ids.erase(quedan, ids.end());
        Guardar(email, ids);
    }
    return ids;
}

void ColaEscaneos::Update() {
    if (Toca()) StartTask(EnviarSiguiente());
}

bool ColaEscaneos::Toca() const {
    if (enviando || !ApiTelvarion::HaySesion()) return false;
    if (!Settings::Current().HasKey(Clave(ApiTelvarion::Email()))) return false;
    return PeticionesEnCurso::Contestadas() > contestadasVistas ||
           engine::Engine::Current().Time() >= proximoIntento;
}

engine::Task ColaEscaneos::EnviarSiguiente() {
    // Copied before the wait: the session may change while the request is out, and the marker and
    // the list must be those of the account that sent it.
    const std::string email = ApiTelvarion::Email();
    std::vector<int> ids = SinMarca(email);
    if (ids.empty()) co_return;
    const int id = ids.front();
    enviando = true;
    engine::WebForm formulario;
    formulario.Add(Rutas::Campos::IdPersonaje, id);
    // Stays in force if the callback isn't run, so an unanswered request keeps its entry and
    // waits.
    Resultado resultado = Resultado::SinConexion;
    std::string mensaje;
    co_await ApiTelvarion::Enviar(ApiTelvarion::Post(Rutas::Progreso, formulario),
                                  [&resultado, &mensaje](const std::string& texto, int codigoHttp) {
                                      const auto respuesta = ApiTelvarion::Leer<RespuestaApi>(texto);
                                      resultado = Clasificar(respuesta, codigoHttp);
                                      mensaje = respuesta.message;
                                  });
    enviando = false;
    contestadasVistas = PeticionesEnCurso::Contestadas();
    const std::string personaje = "el escaneo pendiente del personaje " + std::to_string(id);
    switch (resultado) {
    case Resultado::Registrado:
        Settings::Current().SetInt(EscaneoRegistro::ClaveMarca(email, id), 1);
        Quitar(email, id);
        // Quitar saves just when it removed something, so the marker gets its own Save in case the
        // entry was already gone.
        Settings::Current().Save();
        engine::Log::Info("Escaneo del personaje " + std::to_string(id) + " registrado.");
        pausa = PausaInicial;
        proximoIntento = 0;  // the next one at once
        break;
    case Resultado::Rechazado:
        Quitar(email, id);
        engine::Log::Warning("El servidor rechazó " + personaje + "; se descarta: " + mensaje);
        proximoIntento = 0;
        break;
    case Resultado::ErrorServicio:
        // Behind the others, so one entry the service keeps failing never holds them back.
        ids = Pendientes(email);
        // The list was read again because it may have changed during the wait, so the id may be
        // missing. With 7,3,5 and id 7 the rotation gives 3,5,7.
        if (const auto donde = std::find(ids.begin(), ids.end(), id); donde != ids.end())
            std::rotate(donde, donde + 1, ids.end());
        Guardar(email, ids);
        Esperar("No se pudo enviar " + personaje + ": " + mensaje);
        break;
    case Resultado::SinConexion:
        Esperar("No se pudo enviar " + personaje + ": " + mensaje);
        break;
    case Resultado::SesionRechazada:
        // Kept for this account's next sign-in; without a session the queue rests.
        Esperar("Sesión rechazada al enviar " + personaje + "; se guarda para el próximo inicio de sesión");
        break;
    }
}

// The code is tested before the body, so a 500 or a 401 keeps the scan whatever the body says.
// Other codes, such as 404, rest on Ok(): a reply that isn't Ok drops the entry.
ColaEscaneos::Resultado ColaEscaneos::Clasificar(const RespuestaApi& respuesta, int codigoHttp) {
    if (codigoHttp == 0) return Resultado::SinConexion;
    if (codigoHttp >= 500) return Resultado::ErrorServicio;
    if (codigoHttp == 401) return Resultado::SesionRechazada;
    return respuesta.Ok() ? Resultado::Registrado : Resultado::Rechazado;
}

void ColaEscaneos::Esperar(const std::string& motivo) {
    // Logged before Pausar doubles pausa: the message must name the wait that starts now, not the
    // following one.
    engine::Log::Warning(motivo + "; nuevo intento en " + std::to_string(static_cast<int>(pausa)) + " s.");
    Pausar();
}

void ColaEscaneos::Pausar() {
    proximoIntento = engine::Engine::Current().Time() + pausa;
    // Waits in a row run 5, 10, 20, 40, 80, 160 and then 300 s, as 320 is cut to PausaMaxima.
    pausa = std::min(pausa * 2, PausaMaxima);
}
