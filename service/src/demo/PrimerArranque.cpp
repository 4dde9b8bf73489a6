/*
 * Prepares a data folder in a fixed order on each start: schema, then demo data if the folder is
 * not marked as seeded, then an administrator if no role-2 account exists. The database is the
 * only memory between starts, so an interrupted start simply resumes at the first step not yet
 * recorded. Configuration for the administrator is read only while there is none; invalid values
 * or an address already taken end the start with an exception.
 */
#include "service/src/demo/PrimerArranque.h"

#include <sodium.h>

#include <stdexcept>

#include "service/src/storage/Esquema.h"
#include "service/src/demo/IlustradorDemo.h"
#include "service/src/demo/LugaresDemo.h"
#include "service/src/demo/PersonajesDemo.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/common/Texto.h"

namespace servicio {

// Builds 4 classes of 3 characters, 12 in all, which is the upper limit of the password rule;
// raising the count per class would exceed it.
std::string PrimerArranque::ContrasenaAleatoria() {
    // Three of each class the password rule asks for, shuffled; no look-alike characters.
    static constexpr std::string_view kClases[] = {"ABCDEFGHJKLMNPQRSTUVWXYZ", "abcdefghijkmnopqrstuvwxyz",
                                                   "23456789", "#$%&*+-=?@"};
    std::string contrasena;
    for (std::string_view clase : kClases) {
        for (int i = 0; i < 3; ++i) contrasena += clase[randombytes_uniform(static_cast<uint32_t>(clase.size()))];
    }
    // A Fisher-Yates shuffle from index 11 down to 1. The bound i + 1 is exclusive, so a character
    // may also stay where it is; without the shuffle each position would reveal its class.
    for (std::size_t i = contrasena.size() - 1; i > 0; --i) {
        std::swap(contrasena[i], contrasena[randombytes_uniform(static_cast<uint32_t>(i + 1))]);
    }
    return contrasena;
}

std::optional<std::string> PrimerArranque::Preparar(BaseDatos& base, const Contrasenas& contrasenas,
                                                    const Reloj& reloj, const Configuracion& configuracion,
                                                    const std::filesystem::path& carpetaImagenes) {
    const bool sembrado = base.Escribir([](Conexion& c) {
        Esquema::Crear(c);
        return Esquema::EstaSembrado(c);
    });
    if (!sembrado) {
        // Pictures first: if the start is cut short, the next one finds the folder unseeded
        // and draws whatever is still missing.
        IlustradorDemo::DibujarTodo(carpetaImagenes);
        // The mark is written last, so an exception in either seeding leaves before the folder
        // counts as seeded.
        base.Escribir([](Conexion& c) {
            LugaresDemo::Sembrar(c);
            PersonajesDemo::Sembrar(c);
            Esquema::MarcarSembrado(c);
        });
    }
    const bool hayAdministrador =
        base.Leer([](Conexion& c) { return c.Preparar("SELECT 1 FROM usuarios WHERE rol = 2").Fila(); });
    // From here on the configured address and password matter; with an administrator present,
    // changing them has no effect.
    if (hayAdministrador) return std::nullopt;

    const std::string email = Texto::MinusculasAscii(Texto::Recortar(configuracion.correoAdministrador));
    if (!Reglas::EsCorreoValido(email)) {
        throw std::runtime_error("El correo del administrador no es válido: " + email);
    }
    // Stays empty when the password comes from the configuration, so the caller learns only of one
    // it could not know.
    std::optional<std::string> generada;
    std::string contrasena = configuracion.contrasenaAdministrador;
    if (contrasena.empty()) {
        contrasena = ContrasenaAleatoria();
        generada = contrasena;
    } else if (!Reglas::EsContrasenaValida(contrasena)) {
        throw std::runtime_error(
            "La contraseña del administrador debe tener de 8 a 12 caracteres, con mayúscula, minúscula, número y "
            "símbolo.");
    }
    const std::string hash = contrasenas.Cifrar(contrasena);
    // A visitor's account is never promoted: whoever registered that address does not get to
    // keep their password on an administrator.
    const bool creado = base.Escribir([&](Conexion& c) {
        if (c.Preparar("SELECT 1 FROM usuarios WHERE email = ?").Con(email).Fila()) return false;
        c.Preparar(
             "INSERT INTO usuarios(nombre, email, hash, rol, verificado, creado) "
             "VALUES('Administrador', ?, ?, 2, 1, ?)")
            .Con(email, hash, reloj.Ahora())
            .Ejecutar();
        return true;
    });
    if (!creado) throw std::runtime_error("El correo del administrador ya pertenece a otra cuenta: " + email);
    return generada;
}

}  // namespace servicio
