// HttpClient in the page: the browser's fetch does the transfer while the main loop runs, Poll() hands
// the finished ones to their callbacks on the main thread as on desktop. Only https is asked for: the
// browser checks the peer and refuses plain http under an https page anyway, and a game that worked on
// http in a local test would then break when hosted.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "platform/http/HttpClient.h"

namespace platform {

namespace {

// What fetch answered, filled in by its callbacks between frames.
struct FetchOutcome {
    bool complete = false;
    bool failed = false;
    long status = 0;
    std::string statusText;
    std::string body;
};

void Completed(emscripten_fetch_t* fetch, bool failed) {
    // A transfer dropped by its client clears userData before closing its fetch.
    auto* transfer = static_cast<FetchOutcome*>(fetch->userData);
    if (!transfer) return;
    transfer->complete = true;
    transfer->failed = failed;
    transfer->status = fetch->status;
    // Without an answer, fetch's status text is a made-up "Not Found", which would send a reader
    // looking for a missing page rather than at the connection.
    transfer->statusText = failed ? std::string() : std::string(fetch->statusText);
    if (fetch->data && fetch->numBytes > 0)
        transfer->body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
}

void Succeeded(emscripten_fetch_t* fetch) {
    Completed(fetch, false);
}
// Fetch reports HTTP errors here too, with their status; a status of 0 means no answer at all.
void Failed(emscripten_fetch_t* fetch) {
    Completed(fetch, fetch->status == 0);
}

void Drop(emscripten_fetch_t*& fetch) {
    if (!fetch) return;
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    fetch = nullptr;
}

}  // namespace

struct HttpClient::Transfer : FetchOutcome {
    std::shared_ptr<HttpRequest> request;
    Callback onDone;
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBody = 0;
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    (void)_multi;  // libcurl's handle on desktop; fetch needs none
    for (auto& transfer : _transfers) Drop(transfer->fetch);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Callback onDone) {
    auto request = std::make_shared<HttpRequest>(url);
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->onDone = std::move(onDone);
    transfer->maxBody = _maxBodyBytes;
    if (url.rfind("https://", 0) != 0) {
        transfer->complete = true;
        transfer->failed = true;
        transfer->statusText = "only https addresses are fetched";
        _transfers.push_back(std::move(transfer));
        return request;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(_timeout.count());
    attr.onsuccess = Succeeded;
    attr.onerror = Failed;
    attr.userData = static_cast<FetchOutcome*>(transfer.get());
    transfer->fetch = emscripten_fetch(&attr, url.c_str());
    _transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Finish(Transfer& transfer, int) {
    HttpRequest& request = *transfer.request;
    request._done = true;
    request._responseCode = transfer.status;
    if (transfer.failed) {
        request._networkError = true;
        request._error = transfer.statusText.empty() ? "no answer" : transfer.statusText;
    } else if (transfer.body.size() > transfer.maxBody) {
        request._networkError = true;
        request._error = "response body is larger than " + std::to_string(transfer.maxBody) + " bytes";
    } else {
        request._text = std::move(transfer.body);
        if (request._responseCode >= 400) {
            request._httpError = true;
            request._error = "HTTP " + std::to_string(request._responseCode) +
                             (transfer.statusText.empty() ? "" : " " + transfer.statusText);
        }
    }
    Drop(transfer.fetch);
}

void HttpClient::Poll() {
    auto done = std::stable_partition(_transfers.begin(), _transfers.end(),
                                      [](const std::unique_ptr<Transfer>& t) { return !t->complete; });
    for (auto it = done; it != _transfers.end(); ++it) {
        Finish(**it, 0);
        _finished.push_back(std::move(*it));
    }
    _transfers.erase(done, _transfers.end());
    // Callbacks may start new requests, so they run on a list of their own.
    std::vector<std::unique_ptr<Transfer>> finished;
    finished.swap(_finished);
    for (auto& transfer : finished) {
        if (transfer->onDone) transfer->onDone(*transfer->request);
    }
}

// The page's thread must never block; fetch moves on between frames without being waited for.
void HttpClient::Wait(std::chrono::milliseconds) {}

void HttpClient::Abort(const std::shared_ptr<HttpRequest>& request) {
    auto it = std::find_if(_transfers.begin(), _transfers.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request == request; });
    if (it == _transfers.end()) return;
    Drop((*it)->fetch);
    (*it)->request->_done = true;
    (*it)->request->_networkError = true;
    (*it)->request->_error = "Request aborted";
    _finished.push_back(std::move(*it));
    _transfers.erase(it);
}

std::string EscapeUrlComponent(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Spelled out: isalnum would follow the locale.
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (unreserved || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}

}  // namespace platform
