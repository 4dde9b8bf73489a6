/*
 * Tests web requests against ScriptedTransport, which records the transfers it is given and
 * answers them from a script, without a network. The fixture installs that transport, runs an
 * Engine on a manual clock and attaches polling to its frames, so Step() both moves time and
 * delivers the answers that are due. A request is either awaited by the task of an AwaitRequest
 * component or sent directly through Sent(); the tests then look at the request's result and at
 * the transport's counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SamplePictures.h"
#include "engine/core/Engine.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/net/WebRequest.h"
#include "AwaitRequest.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

class ScriptedTransportTest : public ::testing::Test {
protected:
    ScriptedTransportTest() : engine(MakeClock()), polling(WebPolling::Attach(engine)) {}

    // The clock moves first, so the frame already sees the new time.
    void Step(double seconds = 1.0 / 60) {
        clock->Advance(seconds);
        engine.Frame();
    }
    // Nothing is sent yet: the component's task starts in a later Step(). The reference is good
    // until its object is destroyed.
    AwaitRequest& Spawn(std::unique_ptr<WebRequest> request) {
        return Object::Create("sender").AddComponent<AwaitRequest>(std::move(request));
    }
    // Sends without a task; the transport is polled by the frames the test steps.
    static std::unique_ptr<WebRequest> Sent(std::unique_ptr<WebRequest> request) {
        static_cast<void>(request->Send());
        return request;
    }

    ScopedTransport<ScriptedTransport> transport;  // outlives the engine and its requests
    // Must stay declared before `engine`: MakeClock() sets it while `engine` is being built, and a
    // later declaration would reset it to null afterwards.
    ManualClock* clock = nullptr;
    Engine engine;
    // Declared after `engine`, so it is destroyed first and does not outlast the engine it hooks
    // into.
    FrameHook polling;

private:
    std::unique_ptr<Clock> MakeClock() {
        auto c = std::make_unique<ManualClock>();
        // The raw pointer is taken before ownership goes to the engine, so that Step() can still
        // move the clock.
        clock = c.get();
        return c;
    }
};

TEST_F(ScriptedTransportTest, RecordsTransfersAsTheRequestBuiltThem) {
    auto post = WebRequest::Post("https://parque.example.org/api/login",
                                 WebForm().Add("Email", "ana@x.es").Add("Nombre", "Ñandú & co").Add("n", 3));
    post->SetRequestHeader("Accept", "application/json");
    post->SetRequestHeader("Authorization", "Bearer abc");
    post->SetRequestHeader("accept", "text/plain");  // same header: replaced where it stands
    post->SetTimeout(20);
    static_cast<void>(post->Send());
    static_cast<void>(post->Send());  // starts once
    auto get = Sent(WebRequest::Get("https://parque.example.org/api/personajes"));
    auto picture = Sent(WebRequest::GetPicture("https://parque.example.org/Images/a%20b.png"));

    // Four calls to Send made three transfers, because the second one on `post` did nothing.
    ASSERT_EQ(transport->Requests().size(), 3u);
    const WebTransfer& sent = transport->Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://parque.example.org/api/login");
    // `accept` keeps the position of `Accept` but takes the new spelling and value.
    EXPECT_THAT(sent.headers, ElementsAre(Pair("Content-Type", "application/x-www-form-urlencoded"),
                                          Pair("accept", "text/plain"), Pair("Authorization", "Bearer abc")));
    EXPECT_THAT(sent.form, ElementsAre(Pair("Email", "ana@x.es"), Pair("Nombre", "Ñandú & co"), Pair("n", "3")));
    // The form pairs stay as given while the body is encoded: @ becomes %40, a space becomes + and
    // & becomes %26. Ñ is two bytes in UTF-8, hence %C3%91.
    EXPECT_EQ(sent.body, "Email=ana%40x.es&Nombre=%C3%91and%C3%BA+%26+co&n=3");
    EXPECT_EQ(sent.timeoutSeconds, 20);
    EXPECT_FALSE(sent.picture);

    const WebTransfer& plain = transport->Requests()[1];
    EXPECT_EQ(plain.method, "GET");
    EXPECT_TRUE(plain.headers.empty());
    EXPECT_EQ(plain.body, "");
    EXPECT_EQ(plain.timeoutSeconds, 0);
    EXPECT_TRUE(transport->LastRequest().picture);
    EXPECT_EQ(transport->LastRequest().method, "GET");
}

TEST_F(ScriptedTransportTest, DeliversFromPollAndResumesTheAwaitingTask) {
    transport->Answer(401, R"({"status":"NO_AUTENTICADO"})");
    AwaitRequest& sender = Spawn(WebRequest::Get("https://parque.example.org/api/perfil"));

    Step();  // started, and sent from its task
    EXPECT_EQ(transport->Requests().size(), 1u);
    EXPECT_FALSE(sender.Request().IsDone());
    EXPECT_EQ(sender.Request().Result(), WebResult::InProgress);

    Step();  // delivered in the transfer step, the task resumed in the same frame
    EXPECT_TRUE(sender.Finished());
    // Success means that an answer arrived, whatever its status. Callers have to look at
    // ResponseCode() to notice the 401.
    EXPECT_EQ(sender.Request().Result(), WebResult::Success);
    EXPECT_EQ(sender.Request().ResponseCode(), 401);
    EXPECT_EQ(sender.Request().Text(), R"({"status":"NO_AUTENTICADO"})");
    EXPECT_EQ(sender.Request().Error(), "");
    EXPECT_EQ(transport->PendingCount(), 0u);
}

// Infinity and NaN mean no limit, like 0 and negatives; the rest stays within a millisecond and a day.
TEST_F(ScriptedTransportTest, TimeoutsAreNoneOrClamped) {
    // Left is the limit asked for, right the one kept: 1e-9 is raised to 0.001 and 1e300 is cut to
    // the maximum.
    const std::pair<double, double> cases[] = {
        {20, 20}, {0, 0}, {-5, 0}, {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0}, {std::nan(""), 0}, {1e-9, 0.001},
        {1e300, WebRequest::MaxTimeoutSeconds},
    };
    for (const auto& [asked, kept] : cases) {
        auto request = WebRequest::Get("https://p.example.org/api/x");
        request->SetTimeout(asked);
        EXPECT_EQ(request->Transfer().timeoutSeconds, kept) << asked;
    }
}

// A transport replaced (kept or destroyed) while a request waits on it ends that request as a
// connection error: the task awaiting it goes on instead of waiting forever.
TEST_F(ScriptedTransportTest, ARequestWhoseTransportIsReplacedEndsAsAConnectionError) {
    // The round that destroys comes last because it uses up the fixture's own transport, which the
    // first round puts back.
    for (const bool keepOld : {true, false}) {
        SCOPED_TRACE(keepOld ? "old transport kept" : "old transport destroyed");
        auto& sender = Spawn(WebRequest::Get("https://p.example.org/api/lento"));
        Step();
        ASSERT_FALSE(sender.Finished());
        std::unique_ptr<WebTransport> old = WebTransport::Install(std::make_unique<ScriptedTransport>());
        // Taken before the reset below; when the old transport is destroyed this pointer dangles,
        // so it is read only under keepOld.
        auto* scripted = static_cast<ScriptedTransport*>(old.get());
        if (!keepOld) old.reset();
        Step();
        EXPECT_TRUE(sender.Finished());
        EXPECT_EQ(sender.Request().Result(), WebResult::ConnectionError);
        if (keepOld) {
            EXPECT_EQ(scripted->PendingCount(), 0u);  // cancelled there
            WebTransport::Install(std::move(old));
        }
        // Removes this round's sender; the destruction takes effect in the following Step().
        Object::Destroy(sender.GetObject());
        Step();
    }
}

TEST_F(ScriptedTransportTest, MatchesRepliesByUrlFirstThenInOrder) {
    // These two name no URL, so they go in order to the requests that no URL reply matches:
    // `api/login` gets "uno" and `api/otro` gets "dos", although two other requests stand between
    // them.
    transport->Answer(200, "uno");
    transport->Answer(200, "dos");
    transport->Answer(404, "sin imagen").ForUrl("/Images/");
    transport->Answer(200, "progreso").ForUrl("api/progreso").Always();

    std::vector<std::unique_ptr<WebRequest>> requests;
    for (const char* route : {"api/login", "Images/x.png", "api/progreso", "api/otro", "api/progreso"})
        requests.push_back(Sent(WebRequest::Get(std::string("https://p.example.org/") + route)));
    Step();

    std::vector<std::pair<long, std::string>> answers;
    for (const auto& r : requests) answers.emplace_back(r->ResponseCode(), r->Text());
    EXPECT_THAT(answers, ElementsAre(Pair(200, "uno"), Pair(404, "sin imagen"), Pair(200, "progreso"),
                                     Pair(200, "dos"), Pair(200, "progreso")));
    // Always() keeps a reply in the script after use, so it still counts as unused after answering
    // twice.
    EXPECT_EQ(transport->UnusedReplyCount(), 1u);  // the persistent one
}

TEST_F(ScriptedTransportTest, AnUnansweredTransferWaitsForItsAnswer) {
    auto request = Sent(WebRequest::Get("https://p.example.org/api/x"));
    // With no reply scripted the request stays pending; it does not fail.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(transport->PendingCount(), 1u);

    // A reply may be scripted after the request was sent, since later frames try pending transfers
    // again.
    transport->Answer(200, "{}");
    Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Text(), "{}");
}

TEST_F(ScriptedTransportTest, DelaysCountFramesOrEngineSeconds) {
    transport->Answer(200, "a").ForUrl("frames").AfterFrames(2);
    transport->Answer(200, "b").ForUrl("seconds").AfterSeconds(1.5);
    auto byFrames = Sent(WebRequest::Get("https://p.example.org/frames"));
    auto bySeconds = Sent(WebRequest::Get("https://p.example.org/seconds"));

    std::vector<std::pair<bool, bool>> done;
    // With steps of half a second, a delay of two frames ends on the third step, and 1.5 seconds,
    // which span three steps, end on the fourth. Both answers come one step after the steps that
    // their delay covers.
    for (int i = 0; i < 4; ++i) {
        Step(0.5);
        done.emplace_back(byFrames->IsDone(), bySeconds->IsDone());
    }
    EXPECT_THAT(done, ElementsAre(Pair(false, false), Pair(false, false), Pair(true, false), Pair(true, true)));
}

TEST_F(ScriptedTransportTest, FailuresCarryNoAnswer) {
    // Without a second argument the failure is a connection error.
    transport->Fail("Could not connect");
    transport->Fail("Malformed reply", WebResult::ProtocolError);
    auto first = Sent(WebRequest::Get("https://p.example.org/a"));
    auto second = Sent(WebRequest::Get("https://p.example.org/b"));
    Step();

    EXPECT_EQ(first->Result(), WebResult::ConnectionError);
    EXPECT_EQ(first->Error(), "Could not connect");
    // No answer was received, so the status is 0 and the text empty.
    EXPECT_EQ(first->ResponseCode(), 0);
    EXPECT_EQ(first->Text(), "");
    EXPECT_EQ(second->Result(), WebResult::ProtocolError);
}

TEST_F(ScriptedTransportTest, PictureRequestsAreDecodedLikeRealOnes) {
    // This reply holds ready pixels; the next one holds PNG bytes that have to be decoded on the
    // way.
    transport->AnswerPicture(nettest::Gradient(3, 2)).ForUrl("given.png");
    transport->Answer(200, nettest::EncodePng(nettest::Gradient(4, 4))).ForUrl("bytes.png");
    transport->Answer(404, "<html>Not Found</html>").ForUrl("missing.png");
    transport->Answer(200, "no soy una imagen").ForUrl("text.png");
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (const char* name : {"given.png", "bytes.png", "missing.png", "text.png"})
        requests.push_back(Sent(WebRequest::GetPicture(std::string("https://p.example.org/Images/") + name)));
    Step();

    ASSERT_TRUE(requests[0]->Picture());
    EXPECT_EQ(requests[0]->Picture()->rgba, nettest::Gradient(3, 2).rgba);
    ASSERT_TRUE(requests[1]->Picture());
    EXPECT_EQ(requests[1]->Picture()->rgba, nettest::Gradient(4, 4).rgba);
    // For a picture request both a 404 and a 200 with an unreadable body are protocol errors,
    // unlike a plain request, where a 401 still counts as Success.
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(requests[i]->Result(), WebResult::ProtocolError) << i;
        EXPECT_FALSE(requests[i]->Picture()) << i;
        EXPECT_FALSE(requests[i]->Error().empty()) << i;
    }
}

TEST_F(ScriptedTransportTest, DestroyingTheOwnerCancelsTheTransfer) {
    Object& owner = Object::Create("owner");
    owner.AddComponent<AwaitRequest>(WebRequest::Get("https://p.example.org/api/lento"));
    // The request has to be sent before the owner goes, or there would be nothing to cancel.
    Step();
    ASSERT_EQ(transport->PendingCount(), 1u);

    Object::Destroy(owner);
    // The object goes in this frame and takes its component and the request with it; destroying
    // the request cancels its transfer.
    Step();
    EXPECT_EQ(transport->PendingCount(), 0u);
    EXPECT_EQ(transport->CancelledCount(), 1u);

    transport->Answer(200, "{}");
    Step();
    EXPECT_EQ(transport->UnusedReplyCount(), 1u);  // nobody left to take it
}

TEST_F(ScriptedTransportTest, ACompletionThatCancelsAnotherStopsItsDelivery) {
    transport->Answer(200, "a").Always();
    std::vector<std::string> delivered;
    uint64_t second = 0;
    // Start is called directly, without a WebRequest. `second` is captured by reference because
    // its id is known only once the other Start returns, which is before Step() runs this
    // callback.
    transport->Start({"GET", "https://p.example.org/1", {}, {}, "", 0, false}, [&](WebResponse) {
        delivered.push_back("first");
        transport->Cancel(second);
    });
    second = transport->Start({"GET", "https://p.example.org/2", {}, {}, "", 0, false},
                              [&](WebResponse) { delivered.push_back("second"); });
    // Both transfers are due in the same poll, so the cancellation has to take effect in the
    // middle of a delivery.
    Step();
    EXPECT_THAT(delivered, ElementsAre("first"));
}

TEST_F(ScriptedTransportTest, ARequestOutlivingItsTransportIsSafe) {
    std::unique_ptr<WebRequest> request;
    {
        // Takes the place of the fixture's transport until the block ends, so the request is
        // recorded here.
        ScopedTransport<ScriptedTransport> inner;
        request = Sent(WebRequest::Get("https://p.example.org/x"));
        EXPECT_EQ(inner->Requests().size(), 1u);
    }
    request.reset();  // its transport is gone: nothing to cancel, nothing touched

    // Once the inner transport is gone, new requests reach the fixture's transport again.
    auto next = Sent(WebRequest::Get("https://p.example.org/y"));
    EXPECT_EQ(transport->LastRequest().url, "https://p.example.org/y");
}

} // namespace
