/*
 * Plays back programmed replies instead of using a network. Start() records the transfer and adds
 * a pending entry that refers to it by index. Poll() then binds unanswered entries to replies in
 * id order, so earlier transfers pick first, and runs the completions that are due. Because
 * matching waits for Poll(), a reply added after Start() still reaches its transfer.
 */
#include "engine/net/ScriptedTransport.h"

#include <cassert>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/picture/PictureDecoder.h"

namespace engine {
namespace {

// Without an engine the clock stays at 0, so a reply with a positive AfterSeconds() does not come
// due.
double EngineTime() { return Engine::HasCurrent() ? Engine::Current().Time() : 0.0; }

} // namespace

ScriptedReply& ScriptedTransport::Add(WebResponse response) {
    replies_.emplace_back(std::move(response));
    return replies_.back();
}

ScriptedReply& ScriptedTransport::Answer(long status, std::string body) {
    WebResponse response;
    response.result = WebResult::Success;
    response.status = status;
    response.body = std::move(body);
    return Add(std::move(response));
}

ScriptedReply& ScriptedTransport::AnswerPicture(Texture texture) {
    WebResponse response;
    response.result = WebResult::Success;
    response.status = 200;
    response.texture = std::make_shared<const Texture>(std::move(texture));
    return Add(std::move(response));
}

ScriptedReply& ScriptedTransport::Fail(std::string error, WebResult result) {
    assert(result == WebResult::ConnectionError || result == WebResult::ProtocolError);
    WebResponse response;
    response.result = result;
    response.error = std::move(error);
    return Add(std::move(response));
}

const WebTransfer& ScriptedTransport::LastRequest() const {
    assert(!requests_.empty() && "ScriptedTransport: todavía no se ha enviado ninguna petición");
    return requests_.back();
}

uint64_t ScriptedTransport::Start(WebTransfer transfer, Done done) {
    requests_.push_back(std::move(transfer));
    const uint64_t id = ++nextId_;
    pending_[id] = Pending{requests_.size() - 1, std::move(done), std::nullopt, 0, 0};
    return id;
}

void ScriptedTransport::Cancel(uint64_t id) { cancelled_ += pending_.erase(id); }

std::optional<ScriptedReply> ScriptedTransport::TakeReply(const std::string& url) {
    auto pick = [&](bool forUrl) -> std::optional<ScriptedReply> {
        for (auto it = replies_.begin(); it != replies_.end(); ++it) {
            if (it->UrlPart().empty() == forUrl || !it->Matches(url)) continue;
            ScriptedReply reply = *it;
            // Erasing can invalidate references from Answer(), so finish chaining before the next
            // Poll(). A persistent reply stays and hides later ones that match the same URLs in
            // its pass.
            if (!reply.Persistent()) replies_.erase(it);
            return reply;
        }
        return std::nullopt;
    };
    if (auto reply = pick(true)) return reply;
    return pick(false);
}

bool ScriptedTransport::Due(Pending& pending, double now) {
    if (!pending.reply) {
        pending.reply = TakeReply(requests_[pending.request].url);
        if (!pending.reply) return false;
        pending.matchedAt = now;
    }
    // The matching poll counts too: with AfterFrames(2), polls goes 1, 2, 3 and delivery falls on
    // the third.
    ++pending.polls;
    return pending.polls > pending.reply->Frames() && now - pending.matchedAt >= pending.reply->Seconds();
}

WebResponse ScriptedTransport::ResponseFor(const Pending& pending) const {
    WebResponse response = pending.reply->Response();
    // AnswerPicture() leaves the body empty, which decoding would turn into a ProtocolError, so
    // replies that already hold a texture skip it.
    if (requests_[pending.request].picture && !response.texture) PictureDecoder::Complete(response);
    return response;
}

void ScriptedTransport::Poll() {
    const double now = EngineTime();
    std::vector<uint64_t> due;
    for (auto& [id, pending] : pending_)
        if (Due(pending, now)) due.push_back(id);
    // A completion may start or cancel transfers: each id is looked up again before it runs.
    for (uint64_t id : due) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;
        // Taken out before the call, so a completion that cancels its own id finds nothing and
        // cancelled_ stays unchanged.
        Pending delivered = std::move(it->second);
        pending_.erase(it);
        delivered.done(ResponseFor(delivered));
    }
}

} // namespace engine
