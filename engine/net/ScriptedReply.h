#pragma once

#include <string>
#include <utility>

#include "engine/net/WebResponse.h"

namespace engine {

// One programmed answer of a ScriptedTransport, refined by chaining:
// `transport.Answer(200, body).ForUrl("api/login").AfterFrames(2);`
class ScriptedReply {
public:
    explicit ScriptedReply(WebResponse response) : response_(std::move(response)) {}

    // Answers only transfers whose URL contains `part`; such replies are matched before the
    // ones for any URL.
    ScriptedReply& ForUrl(std::string part) {
        urlPart_ = std::move(part);
        return *this;
    }
    // Delivered `frames` polls later than it would be otherwise.
    ScriptedReply& AfterFrames(int frames) {
        frames_ = frames;
        return *this;
    }
    // Delivered once `seconds` of engine time have passed since it was matched to a transfer.
    ScriptedReply& AfterSeconds(double seconds) {
        seconds_ = seconds;
        return *this;
    }
    // Answers every matching transfer instead of only the first.
    ScriptedReply& Always() {
        always_ = true;
        return *this;
    }

    const WebResponse& Response() const { return response_; }
    const std::string& UrlPart() const { return urlPart_; }
    int Frames() const { return frames_; }
    double Seconds() const { return seconds_; }
    bool Persistent() const { return always_; }
    bool Matches(const std::string& url) const { return url.find(urlPart_) != std::string::npos; }

private:
    WebResponse response_;
    std::string urlPart_;
    int frames_ = 0;
    double seconds_ = 0;
    bool always_ = false;
};

} // namespace engine
