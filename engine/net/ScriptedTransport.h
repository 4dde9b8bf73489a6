#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/net/ScriptedReply.h"
#include "engine/net/WebTransport.h"

namespace engine {

// The transport of component tests. It records every transfer as the request built it and
// answers with programmed replies: those for a matching URL first, then the others in the
// order they were given. A transfer with no reply waits, so a test may look at the request
// first and answer it afterwards. Completions arrive from Poll() only, as with the real one;
// picture requests are decoded exactly as the real transport decodes them.
class ScriptedTransport final : public WebTransport {
public:
    // An HTTP answer with `status` and `body`.
    ScriptedReply& Answer(long status, std::string body);
    // A picture request's answer: status 200 and the decoded `texture`.
    ScriptedReply& AnswerPicture(Texture texture);
    // No usable answer: nothing arrived (ConnectionError) or it was malformed (ProtocolError).
    ScriptedReply& Fail(std::string error, WebResult result = WebResult::ConnectionError);

    // Every transfer started, cancelled ones included, in the order they were started.
    const std::vector<WebTransfer>& Requests() const { return requests_; }
    const WebTransfer& LastRequest() const;
    // Started and neither delivered nor cancelled.
    size_t PendingCount() const { return pending_.size(); }
    size_t CancelledCount() const { return cancelled_; }
    // Programmed replies not used yet (persistent ones count while they are kept).
    size_t UnusedReplyCount() const { return replies_.size(); }

    uint64_t Start(WebTransfer transfer, Done done) override;
    void Cancel(uint64_t id) override;
    void Poll() override;

private:
    struct Pending {
        size_t request = 0;  // index in requests_
        Done done;
        std::optional<ScriptedReply> reply;
        int polls = 0;
        double matchedAt = 0;
    };

    ScriptedReply& Add(WebResponse response);
    std::optional<ScriptedReply> TakeReply(const std::string& url);
    bool Due(Pending& pending, double now);
    WebResponse ResponseFor(const Pending& pending) const;

    std::vector<WebTransfer> requests_;
    std::deque<ScriptedReply> replies_;  // a deque: chaining keeps references to its elements
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 0;
    size_t cancelled_ = 0;
};

} // namespace engine
