#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebResponse.h"
#include "engine/net/WebTransport.h"

namespace engine {

// A web request. Built by Get/Post/GetPicture, configured, then sent; a task awaits it with
// `co_await request->Send();`. Destroying a request mid-transfer aborts the transfer. A request
// whose transport is replaced or destroyed before it answers ends as a connection error, so the
// task awaiting it never waits forever.
class WebRequest {
public:
    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, const WebForm& form);
    // A GET whose body is decoded (PNG or JPEG) into a texture.
    static std::unique_ptr<WebRequest> GetPicture(std::string url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    void SetRequestHeader(std::string name, std::string value);
    // The whole request's limit. 0, a negative or a non-finite value means none; the rest is
    // kept between a millisecond and a day.
    void SetTimeout(double seconds);
    static constexpr double MaxTimeoutSeconds = 24 * 60 * 60;

    // Starts the transfer (once) and returns an awaitable that resumes when it is done.
    WaitUntil Send();
    bool IsDone() const;

    const std::string& Method() const { return transfer_.method; }
    const std::string& Url() const { return transfer_.url; }
    const WebTransfer& Transfer() const { return transfer_; }

    // Valid once done.
    WebResult Result() const { return response_.result; }
    long ResponseCode() const { return response_.status; }
    const std::string& Text() const { return response_.body; }
    const std::string& Error() const { return response_.error; }
    std::shared_ptr<const Texture> Picture() const { return response_.texture; }

private:
    explicit WebRequest(WebTransfer transfer) : transfer_(std::move(transfer)) {}
    // Ends the request as a failure when the transport it started on is gone or replaced.
    void SettleIfOrphaned() const;

    WebTransfer transfer_;
    // Mutable: an orphaned request is settled when it is first looked at.
    mutable WebResponse response_;
    Ref<WebTransport> transport_;  // the one the transfer was started on
    uint64_t id_ = 0;
    bool started_ = false;
    mutable bool done_ = false;
};

} // namespace engine
