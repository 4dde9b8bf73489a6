/*
 * Composes each message as text and streams it to the configured server in one libcurl transfer,
 * blocking the caller until it is accepted or fails. Enviar keeps the text and a read position on
 * its own stack, and libcurl pulls the bytes from there through Leer. No transfer state outlives a
 * call.
 */
#include "service/src/mail/CarteroSmtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "service/src/mail/MensajeRfc5322.h"

namespace servicio {

namespace {

constexpr long kLimiteSegundos = 15;

struct Lectura {
    const std::string& texto;
    std::size_t posicion = 0;
};

// libcurl calls this until it returns 0, which marks the end of the message. The position never
// passes the end, so the subtraction cannot wrap: 20000 bytes with a 16384-byte buffer go out as
// 16384, 3616 and then 0.
std::size_t Leer(char* destino, std::size_t tamano, std::size_t cantidad, void* datos) {
    auto& lectura = *static_cast<Lectura*>(datos);
    const std::size_t largo = std::min(tamano * cantidad, lectura.texto.size() - lectura.posicion);
    std::memcpy(destino, lectura.texto.data() + lectura.posicion, largo);
    lectura.posicion += largo;
    return largo;
}

struct LiberarCurl {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct LiberarLista {
    void operator()(curl_slist* lista) const { curl_slist_free_all(lista); }
};

}  // namespace

CarteroSmtp::CarteroSmtp(AjustesSmtp ajustes, std::string remitente, const Reloj& reloj, const Bitacora& bitacora)
    : ajustes_(std::move(ajustes)), remitente_(std::move(remitente)), reloj_(reloj), bitacora_(bitacora) {
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool CarteroSmtp::Enviar(const Correo& correo) {
    const std::string texto = MensajeRfc5322::Componer(correo, remitente_, reloj_.Ahora());
    std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
    if (!curl) return false;
    const std::string de = "<" + MensajeRfc5322::Direccion(remitente_) + ">";
    const std::string para = "<" + correo.para + ">";
    // libcurl keeps only the pointer to this list, so it has to live until the transfer ends.
    std::unique_ptr<curl_slist, LiberarLista> destinatarios(curl_slist_append(nullptr, para.c_str()));
    Lectura lectura{texto};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, ajustes_.url.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Leer);
    curl_easy_setopt(c, CURLOPT_READDATA, &lectura);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, kLimiteSegundos);
    // libcurl must not use signals for its timeouts in a process with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!ajustes_.usuario.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, ajustes_.usuario.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, ajustes_.contrasena.c_str());
    }
    // Credentials never cross an unencrypted link, even when plain SMTP was allowed.
    const bool claro = ajustes_.inseguro && ajustes_.usuario.empty();
    // CURLUSESSL_ALL fails the transfer when TLS cannot be had; CURLUSESSL_TRY goes on without it.
    // With a user set, ALL applies even if inseguro is true.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(claro ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    const CURLcode resultado = curl_easy_perform(c);
    if (resultado != CURLE_OK) {
        bitacora_.Escribir(std::string("No se pudo enviar un correo por SMTP: ") + curl_easy_strerror(resultado));
        return false;
    }
    return true;
}

}  // namespace servicio
