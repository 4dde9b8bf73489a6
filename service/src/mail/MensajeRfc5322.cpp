/*
 * Composes the complete text of a mail, headers first and body after a blank line. Componer
 * encodes the subject when it needs it, normalizes the body's line ends and builds the Message-ID
 * from a fresh token and the sender's domain. Two calls with the same message therefore give
 * different texts.
 */
#include "service/src/mail/MensajeRfc5322.h"

#include <sodium.h>

#include <algorithm>

#include "service/src/common/Fechas.h"
#include "service/src/accounts/Secretos.h"

namespace servicio {

namespace {

std::string Base64(std::string_view texto) {
    const auto* datos = reinterpret_cast<const unsigned char*>(texto.data());
    std::string codificado(sodium_base64_ENCODED_LEN(texto.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(codificado.data(), codificado.size(), datos, texto.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the terminating NUL that sodium writes; drop it. Three bytes give
    // 5 characters, of which 4 stay.
    codificado.pop_back();
    return codificado;
}

bool EsAscii(std::string_view texto) {
    for (char c : texto) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Encoded words of at most 45 bytes each, cut only between UTF-8 sequences.
std::string CodificarAsunto(std::string_view asunto) {
    if (EsAscii(asunto)) return std::string(asunto);
    std::string resultado;
    std::size_t inicio = 0;
    while (inicio < asunto.size()) {
        // Forty-five bytes become 60 Base64 characters, 72 with the markers, under the limit of 75
        // for an encoded word. If a three-byte character starts at byte 43, the cut moves back
        // from 45 to 43 and the character opens the next word.
        std::size_t fin = std::min(asunto.size(), inicio + 45);
        while (fin < asunto.size() && (static_cast<unsigned char>(asunto[fin]) & 0xC0) == 0x80) --fin;
        // Folds the header; readers drop this whitespace between neighbouring encoded words.
        if (!resultado.empty()) resultado += "\r\n ";
        resultado += "=?UTF-8?B?" + Base64(asunto.substr(inicio, fin - inicio)) + "?=";
        inicio = fin;
    }
    return resultado;
}

// Drops each \r and writes \r\n for each \n, so mixed line ends come out alike: "a\r\nb" becomes
// "a\r\nb\r\n". An empty body becomes a single line end.
std::string ConCrlf(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size() + texto.size() / 32);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') continue;
        if (texto[i] == '\n') resultado += '\r';
        resultado += texto[i];
    }
    if (resultado.size() < 2 || resultado.substr(resultado.size() - 2) != "\r\n") resultado += "\r\n";
    return resultado;
}

}  // namespace

std::string MensajeRfc5322::Direccion(const std::string& remitente) {
    const auto abre = remitente.find('<');
    // Searching from the "<" skips a ">" that appears earlier in the name.
    const auto cierra = remitente.find('>', abre == std::string::npos ? 0 : abre);
    if (abre == std::string::npos || cierra == std::string::npos) return remitente;
    return remitente.substr(abre + 1, cierra - abre - 1);
}

std::string MensajeRfc5322::Componer(const Correo& correo, const std::string& remitente, std::int64_t fecha) {
    std::string dominio = Direccion(remitente);
    // Without an "@", find gives npos and npos + 1 wraps to 0, so the whole text is used.
    dominio = dominio.substr(dominio.find('@') + 1);
    std::string texto;
    texto += "From: " + remitente + "\r\n";
    texto += "To: " + correo.para + "\r\n";
    texto += "Subject: " + CodificarAsunto(correo.asunto) + "\r\n";
    texto += "Date: " + Fechas::DeCorreo(fecha) + "\r\n";
    texto += "Message-ID: <" + Secretos::TokenNuevo().substr(0, 32) + "@" + dominio + ">\r\n";
    texto += "MIME-Version: 1.0\r\n";
    texto += "Content-Type: text/plain; charset=UTF-8\r\n";
    texto += "Content-Transfer-Encoding: 8bit\r\n";
    texto += "\r\n";
    texto += ConCrlf(correo.cuerpo);
    return texto;
}

}  // namespace servicio
