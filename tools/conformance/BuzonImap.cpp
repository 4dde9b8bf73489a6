#include "tools/conformance/BuzonImap.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/CurlHandles.h"
#include "engine/net/UrlPolicy.h"
#include "tools/conformance/EsperaCorreo.h"

namespace {

constexpr long kSegundosPorPedido = 20;

size_t Acumular(char* datos, size_t tam, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(datos, tam * n);
    return tam * n;
}

std::string Parte(CURLU* url, CURLUPart parte) {
    char* valor = nullptr;
    if (curl_url_get(url, parte, &valor, 0) != CURLUE_OK) return "";
    const engine::CurlText propio(valor);
    return propio.get();
}

// The search criterion as a URL query: libcurl decodes it and sends "SEARCH TO "addr"".
std::string Consulta(const std::string& email) {
    std::string texto = "TO \"" + email + "\"";
    const engine::CurlEasy easy(curl_easy_init());
    const engine::CurlText escapado(curl_easy_escape(easy.get(), texto.c_str(), static_cast<int>(texto.size())));
    return escapado ? escapado.get() : "";
}

}  // namespace

std::optional<BuzonImap> BuzonImap::Abrir(const std::string& url, std::string& error) {
    const engine::CurlUrlHandle partes(curl_url());
    if (!partes || curl_url_set(partes.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "--imap no es una dirección válida: " + url;
        return std::nullopt;
    }
    const std::string esquema = Parte(partes.get(), CURLUPART_SCHEME);
    if (esquema != "imap" && esquema != "imaps") {
        error = "--imap debe empezar por imap:// o imaps://";
        return std::nullopt;
    }
    if (!engine::UrlPolicy::IsLoopbackHost(Parte(partes.get(), CURLUPART_HOST))) {
        error = "--imap debe ser un buzón de esta máquina (127.0.0.1, ::1 o localhost)";
        return std::nullopt;
    }
    if (!Parte(partes.get(), CURLUPART_PASSWORD).empty()) {
        error = std::string("--imap no lleva la contraseña: va en la variable ") + kVariableContrasena;
        return std::nullopt;
    }
    std::string limpia = url;
    while (!limpia.empty() && limpia.back() == '/') limpia.pop_back();
    const char* contrasena = std::getenv(kVariableContrasena);
    BuzonImap buzon(std::move(limpia), contrasena ? contrasena : "");
    // Asked once before the run, so a wrong address or password stops it at once.
    if (!buzon.Buscar("comprobacion@conformidad.invalid")) {
        error = "El buzón IMAP " + buzon.url_ + " no respondió: " + buzon.ultimoError_;
        return std::nullopt;
    }
    return buzon;
}

BuzonImap::BuzonImap(std::string url, std::string contrasena) : url_(std::move(url)), contrasena_(std::move(contrasena)) {}

std::optional<std::string> BuzonImap::Pedir(const std::string& url) const {
    const engine::CurlEasy easy(curl_easy_init());
    if (!easy) return std::nullopt;
    std::string respuesta;
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    if (!contrasena_.empty()) curl_easy_setopt(easy.get(), CURLOPT_PASSWORD, contrasena_.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Acumular);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &respuesta);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, kSegundosPorPedido);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    const CURLcode resultado = curl_easy_perform(easy.get());
    if (resultado != CURLE_OK) {
        // Once per reason: the mailbox is asked again and again while a code is awaited.
        if (ultimoError_ != curl_easy_strerror(resultado)) {
            ultimoError_ = curl_easy_strerror(resultado);
            engine::Log::Warning("El buzón IMAP no respondió: " + ultimoError_);
        }
        return std::nullopt;
    }
    ultimoError_.clear();
    return respuesta;
}

std::optional<std::vector<long>> BuzonImap::Buscar(const std::string& email) const {
    const auto respuesta = Pedir(url_ + "?" + Consulta(email));
    if (!respuesta) return std::nullopt;
    // "* SEARCH 3 7 12", oldest first.
    std::vector<long> numeros;
    std::istringstream lineas(*respuesta);
    for (std::string linea; std::getline(lineas, linea);) {
        std::istringstream palabras(linea);
        std::string asterisco, orden;
        palabras >> asterisco >> orden;
        if (asterisco != "*" || orden != "SEARCH") continue;
        for (long n; palabras >> n;) numeros.push_back(n);
    }
    return numeros;
}

std::string BuzonImap::Traer(long numero) const {
    return Pedir(url_ + "/;MAILINDEX=" + std::to_string(numero)).value_or("");
}

void BuzonImap::Marcar(const std::string& email) { vistos_[email] = Buscar(email).value_or(std::vector<long>{}).size(); }

std::string BuzonImap::Esperar(const std::string& email) {
    const auto contar = [&]() -> std::optional<size_t> {
        const auto numeros = Buscar(email);
        return numeros ? std::optional(numeros->size()) : std::nullopt;
    };
    if (!EsperaCorreo::Hasta(contar, vistos_[email])) return "";
    const auto numeros = Buscar(email);
    if (!numeros || numeros->empty()) return "";
    vistos_[email] = numeros->size();
    return CodigoDe(Traer(numeros->back()));
}

std::string BuzonImap::Descripcion() const { return "el buzón IMAP " + url_; }
