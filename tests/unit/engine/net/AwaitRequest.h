#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

// A component whose task sends its request and awaits it, as the app's screens do, and notes
// when the await came back.
class AwaitRequest : public engine::Component {
public:
    explicit AwaitRequest(std::unique_ptr<engine::WebRequest> request) : request_(std::move(request)) {}
    const engine::WebRequest& Request() const { return *request_; }
    bool Finished() const { return finished_; }

protected:
    void Start() override { StartTask(Run()); }

private:
    engine::Task Run() {
        co_await request_->Send();
        finished_ = true;
    }
    std::unique_ptr<engine::WebRequest> request_;
    bool finished_ = false;
};
