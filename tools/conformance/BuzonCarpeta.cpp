#include "tools/conformance/BuzonCarpeta.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "tools/conformance/EsperaCorreo.h"

namespace {

std::string LeerArchivo(const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

}  // namespace

BuzonCarpeta::BuzonCarpeta(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}

std::vector<std::filesystem::path> BuzonCarpeta::MensajesPara(const std::string& email) const {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> mensajes;
    std::error_code error;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta_, error)) {
        const auto& camino = entrada.path();
        // A name starting with "." is a message still being written.
        if (camino.extension() != ".eml" || camino.filename().string().starts_with(".")) continue;
        if (!EsPara(LeerArchivo(camino), email)) continue;
        mensajes.emplace_back(entrada.last_write_time(error), camino);
    }
    std::ranges::sort(mensajes);
    std::vector<std::filesystem::path> caminos;
    for (auto& [cuando, camino] : mensajes) caminos.push_back(std::move(camino));
    return caminos;
}

void BuzonCarpeta::Marcar(const std::string& email) { vistos_[email] = MensajesPara(email).size(); }

std::string BuzonCarpeta::Esperar(const std::string& email) {
    const auto cuenta = EsperaCorreo::Hasta([&] { return std::optional(MensajesPara(email).size()); }, vistos_[email]);
    if (!cuenta) return "";
    const auto mensajes = MensajesPara(email);
    vistos_[email] = mensajes.size();
    return mensajes.empty() ? "" : CodigoDe(LeerArchivo(mensajes.back()));
}

std::string BuzonCarpeta::Descripcion() const { return "la carpeta " + carpeta_.string(); }
