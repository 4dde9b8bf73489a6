#include "tools/conformance/Relato.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/api/Rutas.h"

namespace {

constexpr size_t kLargoCuerpo = 400;
constexpr const char* kOculto = "«oculto»";

// Cut at a character's first byte, so a long body never ends in half a character.
std::string Recortar(std::string texto) {
    if (texto.size() <= kLargoCuerpo) return texto;
    size_t corte = kLargoCuerpo;
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    return texto.substr(0, corte) + "…";
}

}  // namespace

bool Relato::EsSecreto(const std::string& campo) {
    using C = Rutas::Campos;
    static constexpr std::array<std::string_view, 5> secretos{C::Contrasena, C::ContrasenaActual, C::Nueva,
                                                              C::NuevaContra, C::Permiso};
    for (std::string_view s : secretos)
        if (campo == s) return true;
    return false;
}

std::string Relato::Enviado(const Intercambio& i) {
    if (i.metodo.empty()) return "";
    std::string texto = i.metodo + " " + i.url;
    if (i.metodo == "POST") {
        texto += " [";
        for (size_t n = 0; n < i.form.size(); ++n) {
            const auto& [nombre, valor] = i.form[n];
            texto += (n ? ", " : "") + nombre + "=" + (EsSecreto(nombre) ? std::string(kOculto) : "\"" + valor + "\"");
        }
        texto += "]";
    }
    return texto + (i.conToken ? ", con token" : ", sin token");
}

std::string Relato::Recibido(const Intercambio& i) {
    if (!i.terminado && i.codigoHttp == 0) return "nada: la petición no terminó a tiempo";
    if (i.codigoHttp == 0) return "ninguna respuesta (" + (i.errorTransporte.empty() ? "sin descripción" : i.errorTransporte) + ")";
    std::string cuerpo = i.cuerpo;
    auto json = nlohmann::ordered_json::parse(cuerpo, nullptr, false);
    if (json.is_object()) {
        for (const char* secreto : {"token", "permiso"})
            if (json.contains(secreto)) json[secreto] = kOculto;
        cuerpo = json.dump();
    }
    return "HTTP " + std::to_string(i.codigoHttp) + " " + (cuerpo.empty() ? "(cuerpo vacío)" : Recortar(cuerpo));
}
