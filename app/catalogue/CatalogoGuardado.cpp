/*
 * Stores the answer texts of the character list and of each account's progress in the settings,
 * unparsed, and parses them again on reading. Every write passes EsBuena and then Guardar, so
 * neither a failed answer nor an unchanged one is written. Update watches the session token and
 * starts Refrescar when a new one appears; that needs the object made by Obtener, while the static
 * methods work without it.
 */
#include "app/catalogue/CatalogoGuardado.h"

#include "app/api/ApiTelvarion.h"
#include "app/api/Rutas.h"
#include "engine/core/Object.h"
#include "engine/settings/Settings.h"

using engine::Settings;

namespace {

constexpr const char* ClavePersonajes = "catalogo_personajes";

// The email is part of the key, so accounts sharing a device do not see each other's progress.
std::string ClaveProgreso(std::string_view email) { return "catalogo_progreso_" + std::string(email); }

template <class T>
bool EsBuena(const std::string& texto) {
    const T r = ApiTelvarion::Leer<T>(texto);
    return r.Ok() && r.personajes.has_value();
}

// Checks the stored text again, so callers may dereference personajes in any result that is not
// empty.
template <class T>
std::optional<T> Guardada(const std::string& clave) {
    if (!Settings::Current().HasKey(clave)) return std::nullopt;
    T r = ApiTelvarion::Leer<T>(Settings::Current().GetString(clave));
    if (!r.Ok() || !r.personajes) return std::nullopt;
    return r;
}

} // namespace

CatalogoGuardado& CatalogoGuardado::Obtener() {
    if (instancia) return *instancia;
    engine::Object& objeto = engine::Object::Create("CatalogoGuardado");
    objeto.MarkPersistent();
    CatalogoGuardado& catalogo = objeto.AddComponent<CatalogoGuardado>();
    instancia = catalogo;
    return catalogo;
}

void CatalogoGuardado::Guardar(const std::string& clave, const std::string& texto) {
    Settings& ajustes = Settings::Current();
    // The same list again is not written again.
    if (ajustes.HasKey(clave) && ajustes.GetString(clave) == texto) return;
    ajustes.SetString(clave, texto);
    ajustes.Save();
}

void CatalogoGuardado::GuardarPersonajes(const std::string& texto) {
    if (EsBuena<RespuestaPersonajes>(texto)) Guardar(ClavePersonajes, texto);
}

void CatalogoGuardado::GuardarProgreso(std::string_view email, const std::string& texto) {
    if (!email.empty() && EsBuena<RespuestaProgreso>(texto)) Guardar(ClaveProgreso(email), texto);
}

std::optional<RespuestaPersonajes> CatalogoGuardado::Personajes() {
    return Guardada<RespuestaPersonajes>(ClavePersonajes);
}

std::optional<RespuestaProgreso> CatalogoGuardado::Progreso(std::string_view email) {
    return Guardada<RespuestaProgreso>(ClaveProgreso(email));
}

void CatalogoGuardado::Update() {
    std::string token = ApiTelvarion::Token();
    if (token == tokenVisto) return;
    // Remembered before the task starts, so the next frames do not start another. Signing out
    // stores an empty token, which makes the next sign-in count as new.
    tokenVisto = std::move(token);
    if (!tokenVisto.empty()) StartTask(Refrescar());
}

engine::Task CatalogoGuardado::Refrescar() {
    // Copied before the first wait, so the progress is filed under the account that asked for it.
    const std::string email = ApiTelvarion::Email();
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Progreso),
                                  [&email](const std::string& texto) { GuardarProgreso(email, texto); });
    co_await ApiTelvarion::Enviar(ApiTelvarion::Get(Rutas::Personajes),
                                  [](const std::string& texto) { GuardarPersonajes(texto); });
}
