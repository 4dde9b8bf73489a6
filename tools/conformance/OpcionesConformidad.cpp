#include "tools/conformance/OpcionesConformidad.h"

namespace {

bool TomarValor(const std::vector<std::string>& a, size_t& n, std::string& valor, std::string& error) {
    if (n + 1 >= a.size() || a[n + 1].starts_with("--")) {
        error = a[n] + " necesita un valor";
        return false;
    }
    valor = a[++n];
    return true;
}

}  // namespace

const char* OpcionesConformidad::Ayuda() {
    return "Uso: telvarion-conformance ORIGEN [opciones]\n"
           "\n"
           "Recorre cada ruta del protocolo de la app contra el servicio de ORIGEN (https://servidor[:puerto],\n"
           "o http://127.0.0.1:puerto en esta máquina) con el mismo cliente que usa la app, y dice en una\n"
           "línea por comprobación qué recibiría mal la app (PASS, FAIL, SKIP o WARN), con un resumen y la\n"
           "mediana de tiempo de cada ruta. Sale con 0 solo si nada falló.\n"
           "\n"
           "  --admin-email CORREO  la cuenta de administrador (rol 2) con la que se prueba la administración;\n"
           "                        su contraseña va en la variable TELVARION_CONFORMANCE_ADMIN_PASSWORD.\n"
           "                        Las cuentas de prueba usan su buzón: CORREO con una etiqueta \"+conformidad-…\".\n"
           "  --outbox CARPETA      lee los códigos de los archivos .eml de CARPETA\n"
           "  --imap URL            lee los códigos de un buzón IMAP de esta máquina (imap://usuario@127.0.0.1/INBOX);\n"
           "                        la contraseña va en TELVARION_CONFORMANCE_IMAP_PASSWORD\n"
           "  --ask-codes           pregunta cada código y lo lees tú del correo\n"
           "  --json ARCHIVO        escribe también el informe en JSON\n"
           "\n"
           "Crea cuentas y personajes con el prefijo \"conformidad-\" seguido de 6 letras; borra al final los\n"
           "personajes que creó (las cuentas quedan: el protocolo no tiene cómo borrarlas).\n";
}

std::optional<OpcionesConformidad> OpcionesConformidad::Leer(const std::vector<std::string>& a, std::string& error) {
    OpcionesConformidad o;
    int fuentes = 0;
    std::string valor;
    for (size_t n = 0; n < a.size(); ++n) {
        const std::string& x = a[n];
        if (x == "--help" || x == "-h") {
            error.clear();
            return std::nullopt;
        } else if (x == "--admin-email") {
            if (!TomarValor(a, n, o.adminEmail, error)) return std::nullopt;
        } else if (x == "--outbox") {
            if (!TomarValor(a, n, valor, error)) return std::nullopt;
            o.outbox = valor;
            ++fuentes;
        } else if (x == "--imap") {
            if (!TomarValor(a, n, o.imap, error)) return std::nullopt;
            ++fuentes;
        } else if (x == "--ask-codes") {
            o.preguntarCodigos = true;
            ++fuentes;
        } else if (x == "--json") {
            if (!TomarValor(a, n, valor, error)) return std::nullopt;
            o.json = valor;
        } else if (x.starts_with("-") && (x.find("password") != std::string::npos || x.find("contrasena") != std::string::npos)) {
            error = "La contraseña no va en la línea de órdenes: ponla en la variable " + std::string(kVariableContrasena) + ".";
            return std::nullopt;
        } else if (x.starts_with("-")) {
            error = "Opción desconocida: " + x;
            return std::nullopt;
        } else if (o.origen.empty()) {
            o.origen = x;
        } else {
            error = "Sobra un argumento: " + x;
            return std::nullopt;
        }
    }
    if (o.origen.empty()) {
        error = "Falta el ORIGEN del servicio.";
        return std::nullopt;
    }
    if (fuentes > 1) {
        error = "Elige una sola de --outbox, --imap y --ask-codes.";
        return std::nullopt;
    }
    return o;
}
