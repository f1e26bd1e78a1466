/*
 * Runs HTTP GET requests side by side on one libcurl multi handle without blocking the caller. Get
 * sets up a transfer and returns its request object at once; Poll moves data, records results
 * through Finish and then runs the callbacks. A transfer sits in _transfers while libcurl works on
 * it and in _finished until its callback is due. Callbacks run only inside Poll, so a caller has
 * to keep calling it, with Wait as an optional pause in between.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the text is lowered, so the prefix itself must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Loopback never goes through a proxy; whatever the user excluded stays excluded.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        // The first variable that is not empty wins, lower case before upper case; the two are not
        // merged.
        if (const char* value = std::getenv(name); value && *value) return list + "," + value;
    }
    return list;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

// libcurl holds raw pointers to this object and its error buffer. It therefore lives behind a
// unique_ptr, whose moves between the two lists leave the address unchanged.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    Callback callback;
    std::string body;
    std::string statusLine;
    std::size_t maxBody = 0;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // A chunk that would pass the cap is refused whole: with a cap of 100 and 90 bytes held, a
        // chunk of 20 stops the transfer.
        if (t->body.size() + n > t->maxBody) {
            t->overCap = true;
            return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
        }
        t->body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // Each response of a redirect chain starts with its status line; the last one is the answer.
        if (n >= 5 && std::string_view(data, 5) == "HTTP/") t->statusLine = Trimmed(std::string(data, n));
        // Any other count would make libcurl abort the transfer.
        return n;
    }
};

HttpClient::HttpClient() {
    GlobalInit();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before clearing the list frees it, and the multi
    // handle goes last. Callbacks still waiting are dropped, not run.
    for (auto& t : _transfers) curl_multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
    _transfers.clear();
    _finished.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Callback onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>(url);
    transfer->callback = std::move(onDone);
    transfer->maxBody = _maxBodyBytes;
    std::shared_ptr<HttpRequest> request = transfer->request;

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    if (!easy || !_multi) {
        // A failed start is reported like any other failure, in the next Poll, so the caller holds
        // the returned request before its callback runs.
        Finish(*transfer, CURLE_FAILED_INIT);
        _finished.push_back(std::move(transfer));
        return request;
    }
    // At least 1 ms, because libcurl reads a time-out of 0 as its default instead of as no time at
    // all.
    const long timeoutMs = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, _timeout.count()));
    const bool secure = StartsWithNoCase(url, "https://");
    // libcurl copies string options, so the url and the temporary proxy list below need not
    // outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Signals for time-outs would hit whatever the main thread is doing.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // This stops a response whose announced size is too large; OnBody catches one that announces
    // no size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(_maxRedirects));
    // A request that starts on https may not be redirected to plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, _caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "GyroArena/0.1.0");

    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        Finish(*transfer, CURLE_FAILED_INIT);
        _finished.push_back(std::move(transfer));
        return request;
    }
    _transfers.push_back(std::move(transfer));
    return request;
}

// Fills in the request once its transfer is over. An HTTP status of 400 or more is an answer and
// sets _httpError; a transfer that failed sets _networkError instead.
void HttpClient::Finish(Transfer& transfer, int result) {
    HttpRequest& request = *transfer.request;
    request._done = true;
    if (transfer.easy) curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request._responseCode);
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK) {
        // The body is handed over for error statuses too, so a 404 page can be read. After a
        // failed transfer the partial body is not passed on.
        request._text = std::move(transfer.body);
        if (request._responseCode >= 400) {
            request._httpError = true;
            request._error = transfer.statusLine.empty() ? "HTTP " + std::to_string(request._responseCode)
                                                         : transfer.statusLine;
        }
        return;
    }
    request._networkError = true;
    // Checked first, because stopping in OnBody would otherwise show up as a mere write error.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        request._error = "response body is larger than " + std::to_string(transfer.maxBody) + " bytes";
    } else if (transfer.errorBuffer[0]) {
        request._error = transfer.errorBuffer;
    } else {
        request._error = curl_easy_strerror(code);
    }
}

void HttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(_multi);
    if (multi && !_transfers.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;  // read before the handle is removed
            auto it = std::find_if(_transfers.begin(), _transfers.end(),
                                   [&](const auto& t) { return t->easy == easy; });
            // The handle is detached before the transfer changes lists, so freeing the transfer
            // later cannot pull it out from under the multi handle.
            curl_multi_remove_handle(multi, easy);
            if (it == _transfers.end()) continue;
            Finish(**it, result);
            _finished.push_back(std::move(*it));
            // The move above left an empty pointer in this slot, and later searches dereference
            // each entry.
            _transfers.erase(it);
        }
    }
    // Callbacks last: they may start new requests, which then join the next Poll.
    std::vector<std::unique_ptr<Transfer>> done;
    // Swapping into a local list keeps the loop valid when a callback calls Get or Abort and so
    // adds to _finished. Those entries wait for the next Poll.
    done.swap(_finished);
    for (auto& t : done) {
        if (t->callback) t->callback(*t->request);
    }
}

void HttpClient::Wait(std::chrono::milliseconds limit) {
    // Returns at once when nothing is in flight or when callbacks are already waiting for Poll.
    if (!_multi || _transfers.empty() || !_finished.empty()) return;
    // Returns early when a socket becomes active. The transfers themselves advance in Poll.
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

// Has no effect on a request that is no longer in flight. Otherwise the request is marked done
// right away, and its callback still runs in the next Poll.
void HttpClient::Abort(const std::shared_ptr<HttpRequest>& request) {
    auto it = std::find_if(_transfers.begin(), _transfers.end(),
                           [&](const auto& t) { return t->request == request; });
    if (it == _transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), (*it)->easy);
    (*it)->request->_done = true;
    (*it)->request->_networkError = true;
    (*it)->request->_error = "Request aborted";
    _finished.push_back(std::move(*it));
    _transfers.erase(it);
}

std::string EscapeUrlComponent(const std::string& text) {
    GlobalInit();
    // The handle argument is unused by libcurl since 7.82; passing none avoids creating one per call.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    // Copied first, because the buffer belongs to libcurl and has to go back through curl_free.
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace platform
