#pragma once
// HTTP GET over libcurl's multi interface, driven from the main thread: Poll() once a frame moves every
// transfer on without blocking and runs the callbacks of those that finished. No thread is started.
//
// Every request ends in bounded time (the time-out covers connecting and the whole transfer), bodies are
// capped, TLS peers and host names are verified, and redirects stay on http(s) - never from https down to
// plain http.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace platform {

class HttpClient {
  public:
    using Callback = std::function<void(const HttpRequest&)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 1024 * 1024;
    static constexpr int kDefaultMaxRedirects = 3;

    HttpClient();
    // Transfers still running are dropped without calling their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. The callback (optional) runs inside a later Poll, after the request is done; it may
    // start new requests. The settings below apply to requests started after they are changed.
    std::shared_ptr<HttpRequest> Get(const std::string& url, Callback onDone = {});

    void Poll();
    // Blocks until some transfer has something to do or `limit` passed; for headless loops and tests
    // that have nothing else to do between polls.
    void Wait(std::chrono::milliseconds limit);
    // Stops a running request: it becomes done with a network error, its callback runs at the next Poll.
    void Abort(const std::shared_ptr<HttpRequest>& request);
    std::size_t ActiveCount() const { return _transfers.size(); }

    void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
    std::chrono::milliseconds Timeout() const { return _timeout; }
    void SetMaxBodyBytes(std::size_t bytes) { _maxBodyBytes = bytes; }
    std::size_t MaxBodyBytes() const { return _maxBodyBytes; }
    void SetMaxRedirects(int count) { _maxRedirects = count; }
    // A PEM bundle to trust instead of the system's certificate authorities (a private CA, or a test one).
    // Empty: the system's store.
    void SetCaFile(std::string path) { _caFile = std::move(path); }
    const std::string& CaFile() const { return _caFile; }

  private:
    struct Transfer;

    void Finish(Transfer& transfer, int result);

    void* _multi = nullptr;                             // CURLM*, kept out of the game's includes
    std::vector<std::unique_ptr<Transfer>> _transfers;  // running in _multi
    std::vector<std::unique_ptr<Transfer>> _finished;   // done, callback not yet run
    std::chrono::milliseconds _timeout = kDefaultTimeout;
    std::size_t _maxBodyBytes = kDefaultMaxBodyBytes;
    int _maxRedirects = kDefaultMaxRedirects;
    std::string _caFile;
};

// `text` with every byte outside the unreserved set (letters, digits, "-._~") percent-encoded, ready to
// stand as one query value or path segment.
std::string EscapeUrlComponent(const std::string& text);

}  // namespace platform
