/*
 * Runs HttpClient against servers on the loopback interface and checks how each request ends: with
 * a body, an HTTP error or a network error. Route supplies the canned replies for both the plain
 * and the TLS server. A test starts a request with Get, then RunUntilDone alternates Wait and Poll
 * until it is done, since requests advance and call back while the client is being polled.
 * HttpsClientTest adds a second server and two certificate authorities to the same fixture. The
 * last tests need no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/http/HttpClient.h"
#include "support/CaseName.h"
#include "support/LoopbackServer.h"
#include "support/TestTls.h"

namespace platform {
namespace {

using platform::testing::LoopbackServer;
using platform::testing::TestTls;
using namespace std::chrono_literals;

// The port is needed because redirect targets are absolute URLs that lead back to the plain
// server. An unlisted path gets a 400, so a mistyped path shows up as an HTTP error.
LoopbackServer::Reply Route(const std::string& path, int port) {
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    if (path == "/api/app/getConfig?app=com.kesto.gyroarena")
        return LoopbackServer::Response(200, "OK",
                                        R"({"status":1,"msg":"","ads_enabled":1,"version":"0.1.0"})");
    if (path == "/missing") return LoopbackServer::Response(404, "Not Found", "no such page");
    if (path == "/broken") return LoopbackServer::Response(500, "Internal Server Error", "");
    // Never completes on its own, which the timeout and abort tests depend on.
    if (path == "/silent") return LoopbackServer::Hang();
    // 64 bytes here and 65 in the next reply sit on either side of the 64-byte cap that the body
    // size test sets.
    if (path == "/exact") return LoopbackServer::Response(200, "OK", std::string(64, 'x'));
    if (path == "/big") return LoopbackServer::Response(200, "OK", std::string(65, 'x'));
    if (path == "/big-unsized") {
        // No length up front: the cap has to catch the body while it streams in.
        return {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(200000, 'y'), false};
    }
    if (path == "/moved")
        return LoopbackServer::Response(302, "Found", "", "Location: " + self + "/exact\r\n");
    // Points back at itself, so only the client's redirect limit can end the request.
    if (path == "/loop") return LoopbackServer::Response(302, "Found", "", "Location: " + self + "/loop\r\n");
    if (path == "/to-file")
        return LoopbackServer::Response(302, "Found", "", "Location: file:///etc/hostname\r\n");
    if (path == "/to-ftp")
        return LoopbackServer::Response(302, "Found", "",
                                        "Location: ftp://127.0.0.1:" + std::to_string(port) + "/x\r\n");
    return LoopbackServer::Response(400, "Bad Request", "");
}

class HttpClientTest : public ::testing::Test {
  protected:
    // The lambda reads the port when a request arrives, not while the server is being constructed,
    // so it sees the finished member.
    HttpClientTest() : server([this](const std::string& path) { return Route(path, server.port()); }) {}

    // Polls like the frame loop does until the request is done (bounded so a fault cannot hang the suite).
    void RunUntilDone(const std::shared_ptr<HttpRequest>& request) {
        // 20 seconds is twice the client's default timeout of 10 seconds, so a stalled request
        // normally ends through the client's own timeout before this limit is reached.
        auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
            client.Wait(20ms);
            client.Poll();
        }
        // A fatal assertion returns only from this helper. The calling test carries on with its
        // next statement.
        ASSERT_TRUE(request->isDone()) << request->url();
    }

    // Declared before the client so that it is destroyed after it, and the client never outlives
    // the server it talks to.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, SuccessDeliversBodyAndCallsBackOnPoll) {
    int calls = 0;
    std::string seen;
    auto request =
        client.Get(server.Url("/api/app/getConfig?app=com.kesto.gyroarena"), [&](const HttpRequest& r) {
            ++calls;
            seen = r.text();
        });
    // Get only starts the request. Even a fast answer must not complete it before the client is
    // polled.
    EXPECT_FALSE(request->isDone());
    RunUntilDone(request);
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), R"({"status":1,"msg":"","ads_enabled":1,"version":"0.1.0"})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, request->text());
    // Another Poll must not repeat the callback, and the finished request no longer counts as
    // active.
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

struct StatusCase {
    const char* path;
    long code;
    const char* error;
};

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second copy of that base.
class HttpStatusErrors : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatusErrors, SetTheHttpErrorFlagWithTheStatusLine) {
    auto request = client.Get(server.Url(GetParam().path));
    RunUntilDone(request);
    // The two flags exclude each other: an HTTP error is a complete answer with a failing status,
    // a network error means there was no usable answer. For the former, error() is the server's
    // status line.
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), GetParam().code);
    EXPECT_EQ(request->error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusErrors,
                         ::testing::Values(StatusCase{"/missing", 404, "HTTP/1.1 404 Not Found"},
                                           StatusCase{"/broken", 500, "HTTP/1.1 500 Internal Server Error"}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Status", c.code);
                         });

TEST_F(HttpClientTest, SilentServerTimesOutAsNetworkError) {
    // Replaces the 10 second default so that the test ends quickly.
    client.SetTimeout(300ms);
    auto request = client.Get(server.Url("/silent"));
    RunUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

TEST_F(HttpClientTest, ClosedPortIsANetworkError) {
    // Nothing listens on this port, so the connection fails before any HTTP is exchanged and there
    // is no body.
    auto request = client.Get("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/");
    RunUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpClientTest, BodyOverTheCapIsAnErrorAndABodyAtTheCapIsNot) {
    client.SetMaxBodyBytes(64);
    auto exact = client.Get(server.Url("/exact"));
    // Both requests are in flight on one client. Polling for the first also advances the second,
    // which may already be done when its own RunUntilDone begins.
    auto big = client.Get(server.Url("/big"));
    RunUntilDone(exact);
    RunUntilDone(big);
    EXPECT_FALSE(exact->isNetworkError()) << exact->error();
    EXPECT_EQ(exact->text().size(), 64u);
    EXPECT_TRUE(big->isNetworkError());
    EXPECT_NE(big->error().find("64 bytes"), std::string::npos) << big->error();
    // The part of the body that fitted under the cap is not handed out.
    EXPECT_EQ(big->text(), "");

    // The reply has 200000 body bytes and no Content-Length, so the cap of 1000 can only take
    // effect while data arrives.
    client.SetMaxBodyBytes(1000);
    auto streamed = client.Get(server.Url("/big-unsized"));
    RunUntilDone(streamed);
    EXPECT_TRUE(streamed->isNetworkError());
    EXPECT_NE(streamed->error().find("1000 bytes"), std::string::npos) << streamed->error();
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyOverHttpAndOnlyAFewTimes) {
    auto moved = client.Get(server.Url("/moved"));
    RunUntilDone(moved);
    EXPECT_FALSE(moved->isNetworkError()) << moved->error();
    EXPECT_EQ(moved->text(), std::string(64, 'x'));

    // The first two leave HTTP for another scheme and are refused for that; the third stays on
    // HTTP and fails on the number of redirects.
    for (const char* path : {"/to-file", "/to-ftp", "/loop"}) {
        auto refused = client.Get(server.Url(path));
        RunUntilDone(refused);
        EXPECT_TRUE(refused->isNetworkError()) << path;
        EXPECT_FALSE(refused->error().empty()) << path;
    }
    // The terms are 2 for /moved and its target /exact, 1 each for /to-file, /to-ftp and the first
    // /loop, then the allowed redirects, and 1 to spare. A client that kept following the loop
    // would exceed this.
    EXPECT_LE(server.RequestCount(), 2 + 1 + 1 + 1 + HttpClient::kDefaultMaxRedirects + 1);
}

TEST_F(HttpClientTest, NonHttpUrlsAreRefused) {
    // The scheme rule holds for the first URL as well as for redirects. The caller still gets a
    // request object that finishes with an error.
    auto request = client.Get("file:///etc/hostname");
    RunUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
    std::shared_ptr<HttpRequest> second;
    // The callback runs while the client is inside Poll, so Get must be able to add a request at
    // that moment without disturbing the one being finished.
    auto first = client.Get(server.Url("/missing"),
                            [&](const HttpRequest&) { second = client.Get(server.Url("/exact")); });
    RunUntilDone(first);
    ASSERT_TRUE(second);
    RunUntilDone(second);
    EXPECT_EQ(second->responseCode(), 200);
}

TEST_F(HttpClientTest, AbortEndsTheRequestAndStillCallsBack) {
    bool called = false;
    auto request =
        client.Get(server.Url("/silent"), [&](const HttpRequest& r) { called = r.isNetworkError(); });
    // Polls once before the abort, so that it hits a request the client has already begun to
    // process.
    client.Poll();
    client.Abort(request);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    // The request is done as soon as Abort returns, but the callback is checked only after another
    // Poll. The flag turns true only if the callback ran and saw a network error.
    client.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// Every response path of the plain server works over TLS as well; these are the cases where TLS itself
// decides the outcome.
class HttpsClientTest : public HttpClientTest {
  protected:
    // The process ID keeps test processes that run at the same time out of each other's
    // certificate files. Within one process each call gives the same path.
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("gyro-https-" + std::to_string(::getpid()));
    }
    // trusted must be declared before secure, because the server is built with its TLS context and
    // must be gone before that context is.
    HttpsClientTest()
        : trusted(Folder(), "trusted"),
          stranger(Folder(), "stranger"),
          secure([this](const std::string& path) { return Route(path, server.port()); },
                 trusted.serverContext()) {}
    ~HttpsClientTest() override { std::filesystem::remove_all(Folder()); }

    TestTls trusted;
    TestTls stranger;  // an authority that signed nothing the server shows
    LoopbackServer secure;
};

TEST_F(HttpsClientTest, AnswerArrivesWhenTheServersAuthorityIsTrusted) {
    ASSERT_TRUE(trusted.ok());
    client.SetCaFile(trusted.caFile());
    auto request = client.Get(secure.Url("/exact"));
    RunUntilDone(request);
    EXPECT_FALSE(request->isNetworkError()) << request->error();
    EXPECT_EQ(request->text(), std::string(64, 'x'));
}

TEST_F(HttpsClientTest, UntrustedCertificateIsANetworkErrorWithoutBody) {
    ASSERT_TRUE(stranger.ok());
    // Covers an unrelated authority, no CA file set, and a path with no file behind it. A CA file
    // that cannot be loaded has to fail the request, not switch verification off.
    for (const std::string& caFile : {stranger.caFile(), std::string(), trusted.caFile() + ".missing"}) {
        client.SetCaFile(caFile);
        auto request = client.Get(secure.Url("/exact"));
        RunUntilDone(request);
        EXPECT_TRUE(request->isNetworkError()) << "trusting '" << caFile << "'";
        EXPECT_EQ(request->text(), "");
    }
    // The handshake fails first, so the server never gets to see a request or its path.
    EXPECT_EQ(secure.RequestCount(), 0);
}

TEST_F(HttpsClientTest, RedirectFromHttpsDownToPlainHttpIsRefused) {
    // A separate TLS server whose one reply points at the plain server. The plain server's count
    // of 0 at the end proves that the redirect was not followed, not merely that its answer was
    // dropped.
    LoopbackServer downgrade(
        [this](const std::string&) {
            return LoopbackServer::Response(302, "Found", "", "Location: " + server.Url("/exact") + "\r\n");
        },
        trusted.serverContext());
    client.SetCaFile(trusted.caFile());
    auto request = client.Get(downgrade.Url("/start"));
    RunUntilDone(request);
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(server.RequestCount(), 0);
}

// Letters, digits and - . _ ~ stay as they are. In "x&app=evil" the & becomes %26 and the =
// becomes %3D, so the value cannot add a query parameter of its own. Other bytes are escaped one
// by one with uppercase hex digits, even if they are not valid UTF-8.
TEST(EscapeUrlComponent, EncodesEverythingButUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    for (const Case& c : {Case{"com.kesto.gyroarena", "com.kesto.gyroarena"}, Case{"a-b_c~d", "a-b_c~d"},
                          Case{"x&app=evil", "x%26app%3Devil"}, Case{"a b/c?d#e", "a%20b%2Fc%3Fd%23e"},
                          Case{"\xe9", "%E9"}, Case{"", ""}}) {
        EXPECT_EQ(EscapeUrlComponent(c.text), c.escaped) << c.text;
    }
}

// The body cap works out at 1048576 bytes, or 1 MiB.
TEST(HttpClient, DefaultsAreBounded) {
    HttpClient client;
    EXPECT_EQ(client.Timeout(), 10s);
    EXPECT_EQ(client.MaxBodyBytes(), 1024u * 1024u);
    EXPECT_EQ(client.CaFile(), "");
}

}  // namespace
}  // namespace platform
