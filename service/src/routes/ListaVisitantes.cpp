/*
 * Builds the visitor list's JSON by appending to a single string: it opens the usual OK body, adds
 * one object per row as the query delivers it, then closes the array and the object.
 */
#include "service/src/routes/ListaVisitantes.h"

#include "service/src/accounts/Usuarios.h"
#include "service/src/common/Fechas.h"
#include "service/src/http/Respuesta.h"

namespace servicio {

std::string ListaVisitantes::Cuerpo(Conexion& conexion, std::string_view mensaje) {
    // The answer's own head, as every other answer writes it, left open for the list.
    std::string salida = Respuesta::Ok(std::string(mensaje)).Cuerpo();
    // Removes the closing brace so the list can follow as one more member; this relies on Cuerpo()
    // ending in exactly that brace.
    salida.pop_back();
    salida += ",\"usuarios\":[";
    // Visits close in time share their minute: its text is made once.
    std::int64_t minuto = -1;
    std::string fecha;
    const char* separador = "";
    Usuarios::ParaCadaVisitante(conexion, [&](std::string_view nombre, std::int64_t ultimoAcceso) {
        // Times 120 and 179 both give minute 2 and reuse the text; 180 gives 3 and formats again.
        if (ultimoAcceso / 60 != minuto) {
            minuto = ultimoAcceso / 60;
            fecha.clear();
            Fechas::AgregarLegible(fecha, ultimoAcceso);
        }
        salida += separador;
        salida += "{\"nombre\":";
        Cadena(salida, nombre);
        salida += ",\"fecha_ultimo_acceso\":\"";
        salida += fecha;
        salida += "\"}";
        separador = ",";
    });
    salida += "]}";
    return salida;
}

void ListaVisitantes::Cadena(std::string& salida, std::string_view texto) {
    static constexpr char kHex[] = "0123456789abcdef";
    salida += '"';
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': salida += "\\\""; break;
        case '\\': salida += "\\\\"; break;
        case '\b': salida += "\\b"; break;
        case '\f': salida += "\\f"; break;
        case '\n': salida += "\\n"; break;
        case '\r': salida += "\\r"; break;
        case '\t': salida += "\\t"; break;
        default:
            if (u < 0x20) {
                salida += "\\u00";
                salida += kHex[u >> 4];
                salida += kHex[u & 0xF];
            } else {
                salida += c;
            }
        }
    }
    salida += '"';
}

}  // namespace servicio
