#include "tools/conformance/Buzon.h"

#include <algorithm>
#include <regex>


namespace {

std::string_view Cabecera(std::string_view mensaje) {
    const size_t fin = mensaje.find("\r\n\r\n");
    const size_t finLf = mensaje.find("\n\n");
    return mensaje.substr(0, std::min(fin, finLf));
}

std::string Minusculas(std::string_view texto) {
    std::string s(texto);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string Buzon::CodigoDe(std::string_view mensaje) {
    const std::string cuerpo(mensaje.substr(Cabecera(mensaje).size()));
    std::smatch codigo;
    // Six digits standing alone: not part of a longer number, a word, an address or a host name.
    static const std::regex kCodigo(R"((^|[^0-9A-Za-z+_.@-])([0-9]{6})(?![0-9A-Za-z_@-]|\.[0-9A-Za-z]))");
    if (!std::regex_search(cuerpo, codigo, kCodigo)) return "";
    return codigo[2];
}

bool Buzon::EsPara(std::string_view mensaje, std::string_view email) {
    const std::string cabecera = "\n" + Minusculas(Cabecera(mensaje));
    const size_t to = cabecera.find("\nto:");
    if (to == std::string::npos) return false;
    const size_t fin = cabecera.find('\n', to + 1);
    const std::string linea = cabecera.substr(to + 4, fin == std::string::npos ? fin : fin - to - 4);
    const std::string buscado = Minusculas(email);
    // The address alone, or in angle brackets after a display name.
    for (size_t at = linea.find(buscado); at != std::string::npos; at = linea.find(buscado, at + 1)) {
        const char antes = at == 0 ? ' ' : linea[at - 1];
        const size_t tras = at + buscado.size();
        const char despues = tras < linea.size() ? linea[tras] : ' ';
        if ((antes == ' ' || antes == '<' || antes == ',') &&
            (despues == ' ' || despues == '>' || despues == ',' || despues == '\r'))
            return true;
    }
    return false;
}
