/*
 * Sends WebRequests through the real CurlTransport to servers on this machine and checks the
 * result, status, body and error that come back. Run gives a request to an AwaitRequest component
 * and steps engine frames until it finishes, since the polling hook attached to the engine is what
 * moves transfers along. LoopbackServer gives regular HTTP answers, while RawPeer serves exact
 * bytes and keeps what it received. Handlers run on server threads, so what they share with the
 * test is either atomic or guarded by the mutex.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "RawPeer.h"
#include "SamplePictures.h"
#include "SelfSignedCertificate.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/ScopedTransport.h"
#include "engine/net/WebPolling.h"
#include "engine/net/WebRequest.h"
#include "AwaitRequest.h"

using namespace engine;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

namespace {

// A loopback port that refuses connections: bound, never listening.
class RefusingPort {
public:
    // The socket stays open until the destructor, which keeps the port from being given to anyone
    // else during the test. As listen is never called, connection attempts to it are refused.
    RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/"; }

private:
    int fd_;
    int port_ = 0;
};

// What the server last received, read by the test once the answer is back.
struct Received {
    // The form as it came over the wire, still percent-encoded, whereas `nombre` is one field of
    // it after the server's decoding.
    std::string body;
    std::string nombre;
    std::string authorization;
    std::string contentType;
};

class CurlTransportTest : public ::testing::Test {
protected:
    static constexpr int kMaxFrames = 5000;  // with a 1 ms pause: a few seconds at most

    // Members are initialised in the order of their declaration. `clock` must come before
    // `engine`: MakeClock sets it while the engine is being built, and a later nullptr initialiser
    // would wipe it out.
    CurlTransportTest() : engine(MakeClock()), polling(WebPolling::Attach(engine)) {
        std::signal(SIGPIPE, SIG_IGN);  // the server writes to clients that went away
        // The handlers are registered before Start, so no request can meet a server that lacks its
        // routes.
        Routes();
        server.Start();
    }

    // Runs frames until `done` or the bound is reached.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxFrames && !done(); ++i) {
            // Engine time and real time run apart: a frame advances the manual clock by 1/60 s but
            // sleeps just 1 ms. The full 5000 frames are about 83 s for the engine and at least 5
            // s for the sockets.
            clock->Advance(1.0 / 60);
            engine.Frame();
            std::this_thread::sleep_for(1ms);
        }
    }
    const WebRequest& Run(std::unique_ptr<WebRequest> request) {
        // The object is left alive on purpose: the returned reference points to the request held
        // by its component, and tests go on reading it after Run.
        AwaitRequest& fetch = Object::Create("fetch").AddComponent<AwaitRequest>(std::move(request));
        StepUntil([&] { return fetch.Finished(); });
        EXPECT_TRUE(fetch.Finished()) << fetch.Request().Url();
        return fetch.Request();
    }
    Received LastReceived() {
        // The copy is made under the lock because the form handler writes from a server thread.
        std::lock_guard lock(mutex);
        return received;
    }

    // Declared first and so destroyed last, after the engine and the polling hook that use it.
    ScopedTransport<CurlTransport> transport;
    ManualClock* clock = nullptr;
    Engine engine;
    FrameHook polling;
    nettest::LoopbackServer server;
    std::mutex mutex;
    Received received;
    std::atomic<int> chunksSent = 0;
    std::atomic<bool> clientDropped = false;

private:
    std::unique_ptr<Clock> MakeClock() {
        auto c = std::make_unique<ManualClock>();
        // The raw pointer is taken before ownership moves to the engine; it is valid only while
        // the engine lives.
        clock = c.get();
        return c;
    }
    void Routes();
    // Waits up to `limit`, giving up early when the server stops.
    void Pause(std::chrono::milliseconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < end && !server.Stopping();)
            std::this_thread::sleep_for(10ms);
    }
};

// The leading blanks and the two-byte letters would show up any trimming or re-encoding of the
// body.
constexpr const char* kSpacedJson = "\r\n \t {\"status\":\"OK\",\"message\":\"Ñandú\"}";

void CurlTransportTest::Routes() {
    httplib::Server& routes = server.Routes();
    const auto json = [](int status, std::string body) {
        // Status and body are captured by value, since the handler runs long after Routes has
        // returned.
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        };
    };
    routes.Get("/api/401", json(401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida"})"));
    routes.Get("/api/500", json(500, R"({"status":"ERROR","message":"Fallo interno"})"));
    routes.Get("/api/spaces", json(200, kSpacedJson));
    routes.Get("/api/empty", json(200, ""));
    routes.Get("/api/204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    routes.Get("/api/html", [](const httplib::Request&, httplib::Response& res) {
        res.status = 502;
        res.set_content("<!DOCTYPE html><html><body>Bad Gateway</body></html>", "text/html");
    });
    routes.Get("/api/moved", [](const httplib::Request&, httplib::Response& res) {
        // The target answers 401 with JSON, so a client that followed the redirect could not be
        // mistaken for one that hands back the 302 and its own body.
        res.set_redirect("/api/401");
        res.set_content("moved", "text/plain");
    });
    routes.Post("/api/form", [this](const httplib::Request& req, httplib::Response& res) {
        {
            // The record is complete before the answer is set, so a test that has seen the answer
            // reads the data of its own request.
            std::lock_guard lock(mutex);
            received = {req.body, req.get_param_value("Nombre"), req.get_header_value("Authorization"),
                        req.get_header_value("Content-Type")};
        }
        res.set_content(R"({"status":"OK"})", "application/json");
    });
    routes.Get("/api/slow", [this](const httplib::Request&, httplib::Response& res) {
        // Far longer than the 0.2 s time-out of the test that uses it, yet cut short when the
        // server stops, so teardown does not wait for it.
        Pause(3000ms);
        res.set_content("late", "text/plain");
    });
    routes.Get("/api/stream", [this](const httplib::Request&, httplib::Response& res) {
        // An endless answer: one byte about every 10 ms until the server stops or a write fails.
        // The failed write is how the server learns that the client has gone.
        res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
            Pause(10ms);
            if (server.Stopping()) return false;
            if (!sink.write("x", 1)) {
                clientDropped = true;
                return false;
            }
            // Counted after a successful write, so the test's count stands for chunks the server
            // really handed to the socket.
            ++chunksSent;
            return true;
        });
    });
    // 17 MiB, one above the limit of 16. This route announces its length, while the chunked one
    // below does not, so there the client can notice the excess only by counting what arrives.
    const std::string big(17 * 1024 * 1024, 'a');
    routes.Get("/api/big", [big](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    routes.Get("/api/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // `offset` is the number of bytes already sent. Pieces of 1 MiB go out at offsets 0 to
            // 16 MiB, 17 in all, and the call at 17 MiB ends the body.
            if (offset >= 17u * 1024 * 1024) {
                sink.done();
                return true;
            }
            const std::string mebibyte(1024 * 1024, 'b');
            return sink.write(mebibyte.data(), mebibyte.size());
        });
    });
    const std::string png = nettest::EncodePng(nettest::Gradient(6, 4));
    routes.Get("/Images/pic.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    // Has a picture's name and a 200 status, so only its content can make the request fail.
    routes.Get("/Images/page.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not a picture</html>", "text/html");
    });
}

// Success means that a complete HTTP answer arrived, whatever its status: 401, 500 and 502 count
// as much as 200, and telling them apart is left to the caller.
TEST_F(CurlTransportTest, EveryHttpAnswerIsASuccessWithItsBodyByteForByte) {
    const struct {
        const char* path;
        long status;
        std::string body;
    } cases[] = {
        {"/api/401", 401, R"({"status":"NO_AUTENTICADO","message":"Sesión vencida"})"},
        {"/api/500", 500, R"({"status":"ERROR","message":"Fallo interno"})"},
        {"/api/spaces", 200, kSpacedJson},
        {"/api/empty", 200, ""},
        {"/api/204", 204, ""},
        {"/api/html", 502, "<!DOCTYPE html><html><body>Bad Gateway</body></html>"},
        {"/api/moved", 302, "moved"},  // handed back, not followed
    };
    for (const auto& c : cases) {
        const WebRequest& request = Run(WebRequest::Get(server.Url(c.path)));
        EXPECT_EQ(request.Result(), WebResult::Success) << c.path << ": " << request.Error();
        EXPECT_EQ(request.ResponseCode(), c.status) << c.path;
        EXPECT_EQ(request.Text(), c.body) << c.path;
        EXPECT_EQ(request.Error(), "") << c.path;
    }
    // Every finished transfer must have left the transport's books, including those with an empty
    // body.
    EXPECT_EQ(transport->PendingCount(), 0u);
}

TEST_F(CurlTransportTest, FormAndHeadersArriveAsSent) {
    auto post = WebRequest::Post(server.Url("/api/form"),
                                 WebForm().Add("Email", "ana@x.es").Add("Nombre", "Ñandú & co").Add("id", 7));
    // The token holds `+`, `/` and `=`, which form encoding would change; a header value has to
    // arrive untouched.
    post->SetRequestHeader("Authorization", "Bearer tok+en/=");
    const WebRequest& request = Run(std::move(post));

    EXPECT_EQ(request.Result(), WebResult::Success) << request.Error();
    const Received got = LastReceived();
    // Fields keep the order in which they were added. `@` becomes %40, a space becomes +, `&`
    // becomes %26, and Ñ is encoded as its two UTF-8 bytes, %C3%91.
    EXPECT_EQ(got.body, "Email=ana%40x.es&Nombre=%C3%91and%C3%BA+%26+co&id=7");
    EXPECT_EQ(got.nombre, "Ñandú & co");  // the server's form parser reads back what was given
    EXPECT_EQ(got.authorization, "Bearer tok+en/=");
    EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
}

TEST_F(CurlTransportTest, HeadersGoOnTheWireInTheOrderTheyWereSet) {
    // RawPeer keeps the request as raw bytes, so the order of the headers can be read from their
    // positions.
    nettest::RawPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    auto post = WebRequest::Post(peer.Url("/api/login"), WebForm().Add("b", "2").Add("a", "1"));
    post->SetRequestHeader("X-Zeta", "Ñandú & co");
    post->SetRequestHeader("Accept", "application/json");
    post->SetRequestHeader("Authorization", "Bearer abc");
    // libcurl takes a custom header with nothing after the colon as a request to remove it, so an
    // empty value needs its own treatment to reach the wire.
    post->SetRequestHeader("X-Vacio", "");
    const WebRequest& request = Run(std::move(post));
    ASSERT_EQ(request.Result(), WebResult::Success) << request.Error();

    const std::string wire = peer.Received();
    size_t previous = 0;
    for (const char* line : {"POST /api/login HTTP/1.1\r\n", "\r\nContent-Type: application/x-www-form-urlencoded\r\n",
                             "\r\nX-Zeta: Ñandú & co\r\n", "\r\nAccept: application/json\r\n",
                             "\r\nAuthorization: Bearer abc\r\n", "\r\nX-Vacio:\r\n"}) {
        // Each search starts from the beginning, and the position found must not lie before the
        // previous one. The leading line break in the header patterns ties each match to the start
        // of a line.
        const size_t at = wire.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << wire;
        EXPECT_GE(at, previous) << line << "\n" << wire;
        previous = at;
    }
    // The body follows the blank line at once, with `b` before `a` as added and not sorted.
    EXPECT_THAT(wire, ::testing::EndsWith("\r\n\r\nb=2&a=1"));
    // libcurl can add an Expect header to a POST by itself and then wait for the server's go-ahead
    // before sending the body.
    EXPECT_THAT(wire, ::testing::Not(HasSubstr("Expect:")));
}

TEST_F(CurlTransportTest, MalformedAnswersAreProtocolErrorsWithNoBody) {
    // The second reply announces 50 bytes and delivers 10. The part that did arrive must not be
    // shown as the answer, hence the empty text expected below.
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"no status line", "hola, esto no es HTTP\r\n\r\n"},
        {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"status\":"},
    };
    for (const auto& c : cases) {
        nettest::RawPeer peer(c.reply);
        const WebRequest& request = Run(WebRequest::Get(peer.Url("/api/x")));
        EXPECT_EQ(request.Result(), WebResult::ProtocolError) << c.what << ": " << request.Error();
        EXPECT_EQ(request.Text(), "") << c.what;
        EXPECT_FALSE(request.Error().empty()) << c.what;
    }
}

// Covers a refused connection and a server that is too slow. Both give ConnectionError, which
// callers can tell from the ProtocolError of a broken or oversized answer.
TEST_F(CurlTransportTest, NoAnswerIsAConnectionError) {
    RefusingPort refusing;
    const WebRequest& refused = Run(WebRequest::Get(refusing.Url()));
    EXPECT_EQ(refused.Result(), WebResult::ConnectionError);
    // Zero stands for no HTTP status having been received.
    EXPECT_EQ(refused.ResponseCode(), 0);
    EXPECT_FALSE(refused.Error().empty());

    auto slow = WebRequest::Get(server.Url("/api/slow"));
    slow->SetTimeout(0.2);
    const WebRequest& timedOut = Run(std::move(slow));
    EXPECT_EQ(timedOut.Result(), WebResult::ConnectionError);
    EXPECT_EQ(timedOut.Text(), "");
    EXPECT_FALSE(timedOut.Error().empty());
}

// The handler would return a normal 200, so an empty text shows that the exchange ended before any
// answer was accepted.
TEST_F(CurlTransportTest, TlsPeersWithoutATrustedCertificateAreRefused) {
    nettest::SelfSignedCertificate certificate;
    nettest::LoopbackServer tls(certificate.Certificate(), certificate.Key());
    tls.Routes().Get("/api/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"OK"})", "application/json");
    });
    tls.Start();

    const WebRequest& request = Run(WebRequest::Get(tls.Url("/api/x")));
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_EQ(request.Text(), "");
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(CurlTransportTest, PlainHttpBeyondThisMachineIsRefusedUnsent) {
    // The capture has to exist before the request runs, because the refusal also logs a warning
    // that names the host.
    LogCapture log;
    const WebRequest& request = Run(WebRequest::Get("http://parque.example.org/api/login"));
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_THAT(request.Error(), HasSubstr("No se envió la petición"));
    EXPECT_THAT(request.Error(), HasSubstr("https"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parque.example.org"));
}

// Nothing of the first 16 MiB is kept: the result is an error with an empty text, both with and
// without an announced length.
TEST_F(CurlTransportTest, OversizedAnswersAreCutOff) {
    for (const char* path : {"/api/big", "/api/big-chunked"}) {
        const WebRequest& request = Run(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(request.Result(), WebResult::ProtocolError) << path;
        EXPECT_EQ(request.Text(), "") << path;
        EXPECT_THAT(request.Error(), HasSubstr("16 MiB")) << path;
    }
}

TEST_F(CurlTransportTest, PicturesAreDownloadedAndDecoded) {
    const WebRequest& picture = Run(WebRequest::GetPicture(server.Url("/Images/pic.png")));
    ASSERT_EQ(picture.Result(), WebResult::Success) << picture.Error();
    ASSERT_TRUE(picture.Picture());
    EXPECT_EQ(picture.Picture()->width, 6);
    // PNG is lossless, so the decoded pixels must equal the generated ones exactly.
    EXPECT_EQ(picture.Picture()->rgba, nettest::Gradient(6, 4).rgba);

    // No route serves missing.png, so the server answers 404. A plain GET would call that a
    // success, but a picture request succeeds only with a decoded picture.
    for (const char* path : {"/Images/page.png", "/Images/missing.png"}) {
        const WebRequest& failed = Run(WebRequest::GetPicture(server.Url(path)));
        EXPECT_EQ(failed.Result(), WebResult::ProtocolError) << path;
        EXPECT_FALSE(failed.Picture()) << path;
        EXPECT_FALSE(failed.Error().empty()) << path;
    }
}

TEST_F(CurlTransportTest, DestroyingARequestMidFlightDropsItsConnection) {
    Object& owner = Object::Create("owner");
    owner.AddComponent<AwaitRequest>(WebRequest::Get(server.Url("/api/stream")));
    // Three chunks prove that the answer is under way, so the destruction below hits an open
    // transfer and not one still connecting.
    StepUntil([&] { return chunksSent >= 3; });
    ASSERT_GE(chunksSent, 3) << "the answer never started streaming";
    ASSERT_EQ(transport->PendingCount(), 1u);

    Object::Destroy(owner);
    engine.Frame();
    EXPECT_EQ(transport->PendingCount(), 0u);
    // No frames run in this wait: the connection must already be dropped by the frame above, and
    // the server only needs time for a write to fail.
    for (int i = 0; i < kMaxFrames && !clientDropped; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(clientDropped) << "the server kept writing to a transfer that was destroyed";
}

} // namespace
