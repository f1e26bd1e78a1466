#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests. One thread; every connection gets the
// handler's answer for its request path and is closed, except when the answer is "hang": then the
// connection stays open and silent until the server stops. Given a TLS context it speaks HTTPS.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace platform::testing {

class LoopbackServer {
  public:
    struct Reply {
        std::string raw;  // complete response bytes
        bool hang = false;
    };
    using Handler = std::function<Reply(const std::string& path)>;

    explicit LoopbackServer(Handler handler, SSL_CTX* tls = nullptr);
    ~LoopbackServer();

    int port() const { return _port; }
    std::string Url(const std::string& path) const;
    int RequestCount() const { return _requests.load(); }

    static Reply Response(int status, const std::string& reason, const std::string& body,
                          const std::string& extraHeaders = "");
    static Reply Hang() { return {"", true}; }
    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

  private:
    void Run();
    void Serve(int fd);

    struct Hanging {
        int fd;
        SSL* ssl;
    };

    Handler _handler;
    SSL_CTX* _tls = nullptr;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    std::vector<Hanging> _hanging;
    std::thread _thread;
};

}  // namespace platform::testing
