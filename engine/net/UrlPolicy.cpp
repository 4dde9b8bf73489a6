/*
 * Decides whether a URL may be requested, by parsing it with curl's URL parser and testing its
 * scheme and host. Check() returns a Verdict that holds either permission with the loopback flag
 * or a refusal text, and a failure to parse or to extract a part ends in a refusal.
 */
#include "engine/net/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <arpa/inet.h>

#include "engine/net/AsciiCase.h"
#include "engine/net/CurlHandles.h"

namespace engine {
namespace {

CurlText GetPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
    return CurlText(text);
}

UrlPolicy::Verdict Refused(std::string why) { return {false, false, "No se envió la petición: " + std::move(why)}; }

} // namespace

bool UrlPolicy::IsLoopbackHost(std::string_view host) {
    if (EqualsIgnoringAsciiCase(host, "localhost")) return true;
    // inet_pton() does not accept brackets, so [::1] becomes ::1 first.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string address(host);
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

UrlPolicy::Verdict UrlPolicy::Check(const std::string& url) {
    // Parsed by the same parser the transfer will use, so the host checked is the host reached.
    CurlUrlHandle parsed(curl_url());
    if (!parsed) return Refused("no se pudo analizar la dirección");
    if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK)
        return Refused(std::string("la dirección no es válida (") + curl_url_strerror(rc) + ")");
    CurlText scheme = GetPart(parsed.get(), CURLUPART_SCHEME);
    CurlText host = GetPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) return Refused("la dirección no tiene esquema o servidor");

    const bool loopback = IsLoopbackHost(host.get());
    const std::string_view schemeName = scheme.get();
    if (schemeName == "https" || (schemeName == "http" && loopback)) return {true, loopback, ""};
    if (schemeName == "http")
        return Refused("http sin cifrar solo se permite hacia este equipo (localhost, 127.0.0.0/8, [::1]); " +
                       std::string(host.get()) + " necesita https");
    return Refused("el esquema " + std::string(schemeName) + " no está permitido; usa https");
}

} // namespace engine
