#pragma once
#include <string>

namespace platform {

// One GET as the game sees it. Filled in by HttpClient::Poll on the main thread; read it once isDone().
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : _url(std::move(url)) {}

    const std::string& url() const { return _url; }
    bool isDone() const { return _done; }
    // No usable answer: no connection, time-out, TLS failure, refused redirect, body over the cap.
    bool isNetworkError() const { return _networkError; }
    // An answer with status 400 or above.
    bool isHttpError() const { return _httpError; }
    // Empty on success; otherwise what went wrong, e.g. "HTTP/1.1 404 Not Found".
    const std::string& error() const { return _error; }
    long responseCode() const { return _responseCode; }
    // The response body (also for HTTP errors).
    const std::string& text() const { return _text; }

  private:
    friend class HttpClient;

    std::string _url;
    bool _done = false;
    bool _networkError = false;
    bool _httpError = false;
    std::string _error;
    long _responseCode = 0;
    std::string _text;
};

}  // namespace platform
