/*
 * Issues and checks short-lived codes, keeping one row per user and purpose that holds a
 * fingerprint instead of the code. Emitir stores a code and returns it for the caller to mail,
 * Entregar withdraws it if the mail fails, and Comprobar uses up a try and deletes the row on
 * success. Wrong codes are also tallied per user in fallos_codigo, which Hueco turns into a longer
 * wait before the next code.
 */
#include "service/src/accounts/Codigos.h"

#include <algorithm>

namespace servicio {

namespace {

// These words are stored in the proposito column and mixed into the fingerprint, so changing one
// makes the codes already issued unusable.
const char* Nombre(Proposito proposito) {
    return proposito == Proposito::Verificacion ? "verificacion" : "recuperacion";
}

}  // namespace

Codigos::Codigos(BaseDatos& base, Cartero& cartero, const Secretos& secretos, const Reloj& reloj,
                 const Limites& limites)
    : base_(base), cartero_(cartero), secretos_(secretos), reloj_(reloj), limites_(limites) {}

std::string Codigos::Huella(std::int64_t idUsuario, Proposito proposito, std::string_view codigo) const {
    return secretos_.Huella(std::string("codigo:") + Nombre(proposito) + ":" + std::to_string(idUsuario), codigo);
}

Emision Codigos::Emitir(Conexion& conexion, std::int64_t idUsuario, Proposito proposito, Espera espera) const {
    const std::int64_t ahora = reloj_.Ahora();
    // The wait returned is what remains: with a gap of 60 and 20 elapsed, the caller gets no code
    // and 40. Once the full 60 have passed, a code is issued.
    if (espera == Espera::Respetar) {
        auto fila = conexion.Preparar("SELECT enviado FROM codigos WHERE id_usuario = ? AND proposito = ?");
        fila.Con(idUsuario, Nombre(proposito));
        if (fila.Fila()) {
            const std::int64_t transcurrido = ahora - fila.Entero(0);
            const std::int64_t hueco = Hueco(conexion, idUsuario, ahora);
            if (transcurrido < hueco) return {std::nullopt, hueco - transcurrido};
        }
    }
    std::string codigo = Secretos::CodigoNuevo();
    // A new code overwrites the old one, which stops working, and its tries restart at zero. The
    // tally in fallos_codigo is untouched, so asking for new codes does not shorten the wait.
    conexion
        .Preparar(
            "INSERT INTO codigos(id_usuario, proposito, huella, expira, intentos, enviado) VALUES(?, ?, ?, ?, 0, ?) "
            "ON CONFLICT(id_usuario, proposito) DO UPDATE SET huella = excluded.huella, expira = excluded.expira, "
            "intentos = 0, enviado = excluded.enviado")
        .Con(idUsuario, Nombre(proposito), Huella(idUsuario, proposito, codigo), ahora + limites_.vigenciaCodigo,
             ahora)
        .Ejecutar();
    return {std::move(codigo), 0};
}

// Failed results have written counts too, so a caller that works in a transaction must commit
// them; rolling back would hand the try back.
Comprobacion Codigos::Comprobar(Conexion& conexion, std::int64_t idUsuario, Proposito proposito,
                                std::string_view codigo) const {
    // The try is counted as the code is read, in one statement that holds the row: a try that
    // races another sees its count, and a code another spent meanwhile is gone.
    auto fila = conexion.Preparar(
        "UPDATE codigos SET intentos = intentos + 1 WHERE id_usuario = ? AND proposito = ? AND intentos < ? "
        "RETURNING huella, expira, intentos");
    fila.Con(idUsuario, Nombre(proposito), limites_.intentosCodigo);
    // With a limit of 5, the fifth try still returns the row and the sixth matches none. Existe
    // then tells a used-up code from one that was never issued or is gone.
    if (!fila.Fila()) return {Existe(conexion, idUsuario, proposito) ? ResultadoCodigo::Agotado
                                                                     : ResultadoCodigo::Inexistente};
    const std::string huella = fila.Texto(0);
    const std::int64_t expira = fila.Entero(1);
    const int intentos = static_cast<int>(fila.Entero(2));
    // A code is already dead at the exact second it expires. The try stays counted, but it does
    // not reach the user's tally of wrong codes.
    if (expira <= reloj_.Ahora()) return {ResultadoCodigo::Vencido};
    if (!Secretos::Iguales(huella, Huella(idUsuario, proposito, codigo))) {
        ContarFallo(conexion, idUsuario, reloj_.Ahora());
        // The count read back includes this try, so a third wrong code out of 5 reports 2 left.
        return {ResultadoCodigo::Incorrecto, limites_.intentosCodigo - intentos};
    }
    Descartar(conexion, idUsuario, proposito);
    return {ResultadoCodigo::Correcto};
}

bool Codigos::Existe(Conexion& conexion, std::int64_t idUsuario, Proposito proposito) {
    auto fila = conexion.Preparar("SELECT 1 FROM codigos WHERE id_usuario = ? AND proposito = ?");
    fila.Con(idUsuario, Nombre(proposito));
    return fila.Fila();
}

std::int64_t Codigos::Hueco(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora) const {
    auto fila = conexion.Preparar("SELECT fallidos FROM fallos_codigo WHERE id_usuario = ? AND desde > ?");
    fila.Con(idUsuario, ahora - limites_.ventanaFallosCodigo);
    // Integer division counts whole codes' worth of failures, across both purposes: 12 failures at
    // 5 tries per code give 2, so a base wait of 60 becomes 240.
    const std::int64_t gastados = fila.Fila() ? fila.Entero(0) / limites_.intentosCodigo : 0;
    // Doubling per spent code: guessing gets slow at once, and the owner still gets a code each hour.
    std::int64_t hueco = limites_.esperaReenvio;
    // Stopping at the maximum keeps the doubling from overflowing; the last step may overshoot, so
    // the result is clamped below.
    for (std::int64_t i = 0; i < gastados && hueco < limites_.esperaReenvioMaxima; ++i) hueco *= 2;
    return std::min(hueco, limites_.esperaReenvioMaxima);
}

// Both CASE expressions see the row as it was before the update, so they agree on whether the
// window is over. With a window of 100 opened at 1000, a failure at 1050 adds one and keeps the
// start, while one at 1100 restarts the count at 1 from 1100.
void Codigos::ContarFallo(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora) const {
    // A window opens with the first wrong code and closes a day later, whatever came between.
    conexion
        .Preparar(
            "INSERT INTO fallos_codigo(id_usuario, fallidos, desde) VALUES(?1, 1, ?2) "
            "ON CONFLICT(id_usuario) DO UPDATE SET "
            "fallidos = CASE WHEN fallos_codigo.desde <= ?3 THEN 1 ELSE fallos_codigo.fallidos + 1 END, "
            "desde = CASE WHEN fallos_codigo.desde <= ?3 THEN excluded.desde ELSE fallos_codigo.desde END")
        .Con(idUsuario, ahora, ahora - limites_.ventanaFallosCodigo)
        .Ejecutar();
}

bool Codigos::Mandar(const Correo& correo) const { return cartero_.Enviar(correo); }

bool Codigos::Entregar(std::int64_t idUsuario, Proposito proposito, const Correo& correo) const {
    if (Mandar(correo)) return true;
    // Deleting the row also removes its sending time, so the user can ask again at once instead of
    // waiting for a code that never arrived.
    base_.Escribir([&](Conexion& c) { Descartar(c, idUsuario, proposito); });
    return false;
}

void Codigos::Descartar(Conexion& conexion, std::int64_t idUsuario, Proposito proposito) const {
    conexion.Preparar("DELETE FROM codigos WHERE id_usuario = ? AND proposito = ?")
        .Con(idUsuario, Nombre(proposito))
        .Ejecutar();
}

}  // namespace servicio
