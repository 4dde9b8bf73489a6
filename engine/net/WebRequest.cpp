/*
 * Builds requests and tracks each from Send() to its answer. The transport gets a copy of the
 * transfer and a callback that fills response_ and sets done_; IsDone(), the condition behind
 * Send()'s awaitable, also checks that the starting transport is still the current one. The
 * callback holds a bare this, so the destructor has to cancel an unfinished transfer.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/AsciiCase.h"

namespace engine {

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    WebTransfer transfer;
    transfer.method = "GET";
    transfer.url = std::move(url);
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(transfer)));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    WebTransfer transfer;
    transfer.method = "POST";
    transfer.url = std::move(url);
    transfer.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    for (const WebForm::Field& field : form.Fields()) transfer.form.emplace_back(field.name, field.value);
    transfer.body = form.Encode();
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(transfer)));
}

std::unique_ptr<WebRequest> WebRequest::GetPicture(std::string url) {
    auto request = Get(std::move(url));
    request->transfer_.picture = true;
    return request;
}

WebRequest::~WebRequest() {
    if (!started_ || done_) return;
    if (WebTransport* transport = transport_.Get()) transport->Cancel(id_);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    auto& headers = transfer_.headers;
    // Header names match without regard to case, so setting content-type on a Post() request
    // replaces its Content-Type instead of adding a second one.
    auto same = std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringAsciiCase(header.first, name); });
    if (same == headers.end()) {
        headers.emplace_back(std::move(name), std::move(value));
    } else {
        *same = {std::move(name), std::move(value)};
    }
}

void WebRequest::SetTimeout(double seconds) {
    // NaN fails isfinite() and gives 0; 0.0002 becomes 0.001 and 100000 becomes 86400.
    transfer_.timeoutSeconds = std::isfinite(seconds) && seconds > 0 ? std::clamp(seconds, 0.001, MaxTimeoutSeconds) : 0;
}

WaitUntil WebRequest::Send() {
    // A second Send() starts nothing and just waits for the same answer.
    if (!started_) {
        started_ = true;
        WebTransport& transport = WebTransport::Current();
        transport_ = Ref<WebTransport>(transport);
        id_ = transport.Start(transfer_, [this](WebResponse response) {
            response_ = std::move(response);
            done_ = true;
        });
    }
    return WaitUntil([this] { return IsDone(); });
}

bool WebRequest::IsDone() const {
    SettleIfOrphaned();
    return done_;
}

void WebRequest::SettleIfOrphaned() const {
    if (!started_ || done_) return;
    WebTransport* transport = transport_.Get();
    if (transport && WebTransport::IsCurrent(*transport)) return;
    // Cancelled so that a late answer cannot overwrite the failure stored below.
    if (transport) transport->Cancel(id_);
    response_ = {};
    response_.result = WebResult::ConnectionError;
    response_.error = "El transporte web cambió antes de la respuesta";
    done_ = true;
    Log::Warning("Una solicitud web terminó sin respuesta: el transporte web cambió antes.");
}

} // namespace engine
