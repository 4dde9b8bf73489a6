#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/src/storage/BaseDatos.h"
#include "service/src/mail/Cartero.h"
#include "service/src/accounts/Limites.h"
#include "service/src/common/Reloj.h"
#include "service/src/accounts/Secretos.h"

namespace servicio {

enum class Proposito { Verificacion, Recuperacion };

// Whether a new code may be issued before the resend gap has passed.
enum class Espera { Respetar, Ignorar };

// The outcome of issuing a code: the code to mail, or the seconds left before another.
struct Emision {
    std::optional<std::string> codigo;
    std::int64_t espera = 0;
};

enum class ResultadoCodigo { Correcto, Incorrecto, Agotado, Vencido, Inexistente };

struct Comprobacion {
    ResultadoCodigo resultado;
    int restantes = 0;  // tries left after a wrong code
};

// Six-digit e-mail codes: one live code per account and purpose, stored as a keyed
// fingerprint, single use, valid for a few minutes, with a bounded number of tries. A new code
// resets the tries of the code, not the account's count of wrong codes over the day: each code
// spent on wrong tries doubles the gap before the next one, up to a bound, so guessing slows
// down while the owner still receives a code.
class Codigos {
public:
    Codigos(BaseDatos& base, Cartero& cartero, const Secretos& secretos, const Reloj& reloj, const Limites& limites);

    // Inside a write transaction: replaces the account's code for `proposito`.
    Emision Emitir(Conexion& conexion, std::int64_t idUsuario, Proposito proposito, Espera espera) const;
    // Inside a write transaction: checks a code, counting a wrong one and spending a right one.
    Comprobacion Comprobar(Conexion& conexion, std::int64_t idUsuario, Proposito proposito,
                           std::string_view codigo) const;
    // After the transaction: mails the code. When that fails the code is dropped again, so no
    // resend gap holds back the next request.
    bool Entregar(std::int64_t idUsuario, Proposito proposito, const Correo& correo) const;
    void Descartar(Conexion& conexion, std::int64_t idUsuario, Proposito proposito) const;
    // Mails a code kept elsewhere (a later registration's); nothing to drop when that fails.
    bool Mandar(const Correo& correo) const;

private:
    std::string Huella(std::int64_t idUsuario, Proposito proposito, std::string_view codigo) const;
    static bool Existe(Conexion& conexion, std::int64_t idUsuario, Proposito proposito);
    // The gap the account's next code waits after the last one.
    std::int64_t Hueco(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora) const;
    void ContarFallo(Conexion& conexion, std::int64_t idUsuario, std::int64_t ahora) const;

    BaseDatos& base_;
    Cartero& cartero_;
    const Secretos& secretos_;
    const Reloj& reloj_;
    const Limites& limites_;
};

}  // namespace servicio
