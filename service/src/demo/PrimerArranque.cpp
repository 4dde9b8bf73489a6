#include "service/src/demo/PrimerArranque.h"

#include <sodium.h>

#include <stdexcept>

#include "service/src/storage/Esquema.h"
#include "service/src/demo/IlustradorDemo.h"
#include "service/src/demo/LugaresDemo.h"
#include "service/src/demo/PersonajesDemo.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/accounts/Usuarios.h"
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

void PrimerArranque::Sembrar(BaseDatos& base, const std::filesystem::path& carpetaImagenes) {
    // Pictures first: if the start is cut short, the next one finds the store unseeded and
    // draws whatever is still missing. Instances starting together each draw them (every file
    // appears whole), but only the first to get the store seeds it.
    IlustradorDemo::DibujarTodo(carpetaImagenes);
    base.Exclusivo([](Conexion& c) {
        if (Esquema::EstaSembrado(c)) return;
        LugaresDemo::Sembrar(c);
        PersonajesDemo::Sembrar(c);
        Esquema::MarcarSembrado(c);
    });
}

std::optional<std::string> PrimerArranque::Preparar(BaseDatos& base, const Contrasenas& contrasenas,
                                                    const Reloj& reloj, const Configuracion& configuracion,
                                                    const std::filesystem::path& carpetaImagenes) {
    if (!base.Leer([](Conexion& c) { return Esquema::EstaSembrado(c); })) Sembrar(base, carpetaImagenes);
    if (base.Leer([](Conexion& c) { return Usuarios::HayAdministrador(c); })) return std::nullopt;

    const std::string email = Texto::MinusculasAscii(Texto::Recortar(configuracion.correoAdministrador));
    if (!Reglas::EsCorreoValido(email)) {
        throw std::runtime_error("El correo del administrador no es válido: " + email);
    }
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
    // keep their password on an administrator. Another instance starting beside this one may
    // have made the administrator meanwhile: then there is nothing left to do.
    enum class Alta { Creado, YaHabia, Ocupado };
    const Alta alta = base.Exclusivo([&](Conexion& c) {
        if (Usuarios::HayAdministrador(c)) return Alta::YaHabia;
        // A registration of the address may be under way on a running instance.
        Usuarios::TomarCorreo(c, email);
        if (Usuarios::PorCorreo(c, email)) return Alta::Ocupado;
        Usuarios::CrearAdministrador(c, email, hash, reloj.Ahora());
        return Alta::Creado;
    });
    if (alta == Alta::Ocupado) {
        throw std::runtime_error("El correo del administrador ya pertenece a otra cuenta: " + email);
    }
    if (alta == Alta::YaHabia) return std::nullopt;
    return generada;
}

}  // namespace servicio
