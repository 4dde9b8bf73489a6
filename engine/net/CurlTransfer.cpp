#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cmath>


namespace engine {
namespace {

// Failures in which an answer arrived but could not be read as HTTP, or was cut short; every
// other failure means no answer arrived (refused, unreachable, timed out, TLS).
bool IsProtocolFailure(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:  // e.g. a reply without a status line
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR:  // the body limit was reached
        return true;
    default:
        return false;
    }
}

std::string OversizeText() {
    return "La respuesta supera el límite de " + std::to_string(CurlTransfer::MaxBodyBytes / (1024 * 1024)) + " MiB";
}

// "Name: value"; curl sends a header with an empty value only when written "Name;".
std::string HeaderLine(const std::string& name, const std::string& value) {
    return value.empty() ? name + ";" : name + ": " + value;
}

} // namespace

CurlTransfer::CurlTransfer(const WebTransfer& transfer, bool loopback, const std::string& authorityFile)
    : easy_(curl_easy_init()), requestBody_(transfer.body) {
    if (!easy_) {
        setupError_ = "No se pudo crear la transferencia";
        return;
    }
    Configure(transfer, loopback, authorityFile);
    if (setupCode_ != CURLE_OK)
        setupError_ = std::string("No se pudo preparar la transferencia: ") + curl_easy_strerror(setupCode_);
}

CurlTransfer::~CurlTransfer() {
    if (multi_) curl_multi_remove_handle(multi_, easy_.get());
}

template <class V>
void CurlTransfer::Set(CURLoption option, V value) {
    if (setupCode_ == CURLE_OK) setupCode_ = curl_easy_setopt(easy_.get(), option, value);
}

void CurlTransfer::Configure(const WebTransfer& transfer, bool loopback, const std::string& authorityFile) {
    Set(CURLOPT_URL, transfer.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as the answer it is: following one silently could take a
    // request, and its headers, somewhere the caller never chose.
    Set(CURLOPT_FOLLOWLOCATION, 0L);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Replaces only the bundle file; the system's folder of authorities is still searched.
    if (!authorityFile.empty()) Set(CURLOPT_CAINFO, authorityFile.c_str());
    // Loopback traffic stays on this machine: a configured proxy would carry plain http off it.
    if (loopback) Set(CURLOPT_NOPROXY, "*");
    Set(CURLOPT_ERRORBUFFER, errorText_.data());
    Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodyBytes));
    if (transfer.timeoutSeconds > 0)
        Set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(transfer.timeoutSeconds * 1000)));

    if (transfer.method == "POST") {
        Set(CURLOPT_POST, 1L);
        Set(CURLOPT_POSTFIELDS, requestBody_.c_str());
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    } else {
        Set(CURLOPT_HTTPGET, 1L);
    }

    for (const auto& [name, value] : transfer.headers) AppendHeader(HeaderLine(name, value));
    // No "Expect: 100-continue" round trip before a large form body.
    AppendHeader("Expect:");
    Set(CURLOPT_HTTPHEADER, headers_.get());
}

void CurlTransfer::AppendHeader(const std::string& line) {
    if (setupCode_ != CURLE_OK) return;
    // On failure curl leaves the list as it was, still ours to free.
    curl_slist* head = curl_slist_append(headers_.get(), line.c_str());
    if (!head) {
        setupCode_ = CURLE_OUT_OF_MEMORY;
        return;
    }
    static_cast<void>(headers_.release());
    headers_.reset(head);
}

bool CurlTransfer::Join(CURLM* multi) {
    if (CURLMcode rc = curl_multi_add_handle(multi, easy_.get()); rc != CURLM_OK) {
        setupError_ = std::string("No se pudo iniciar la transferencia: ") + curl_multi_strerror(rc);
        return false;
    }
    multi_ = multi;
    return true;
}

size_t CurlTransfer::Receive(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer.received_.size() + bytes > MaxBodyBytes) {
        transfer.overflow_ = true;
        return 0;  // curl stops the transfer with a write error
    }
    transfer.received_.append(data, bytes);
    return bytes;
}

std::string CurlTransfer::Describe(CURLcode code) const {
    if (overflow_ || code == CURLE_FILESIZE_EXCEEDED) return OversizeText();
    return errorText_[0] != '\0' ? std::string(errorText_.data()) : std::string(curl_easy_strerror(code));
}

WebResponse CurlTransfer::Finish(CURLcode code) {
    WebResponse response;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        response.result = WebResult::Success;
        response.body = std::move(received_);
        return response;
    }
    // A body cut short is not the answer: nothing of it is handed on.
    response.result = IsProtocolFailure(code) ? WebResult::ProtocolError : WebResult::ConnectionError;
    response.error = Describe(code);
    return response;
}

} // namespace engine
