// The page test's way into the game's HTTP client (the browser's fetch underneath): JavaScript starts a
// GET with gyroHttpGet and calls gyroHttpPoll until window.gyroHttpAnswers holds the answer of its id.
// The client is the one the game uses, with its own settings; nothing here runs unless a page asks.
#include <emscripten.h>

#include "platform/http/HttpClient.h"

namespace {

platform::HttpClient& Client() {
    static platform::HttpClient client;
    return client;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int gyroHttpGet(const char* url) {
    static int lastId = 0;
    const int id = ++lastId;
    Client().Get(url, [id](const platform::HttpRequest& r) {
        // (The parentheses keep the object's commas inside the macro's first argument.)
        EM_ASM(
            {
                (window.gyroHttpAnswers = window.gyroHttpAnswers || {})[$0] = ({
                    code : $1,
                    networkError : !!$2,
                    httpError : !!$3,
                    error : UTF8ToString($4),
                    text : UTF8ToString($5)
                });
            },
            id, static_cast<int>(r.responseCode()), r.isNetworkError() ? 1 : 0, r.isHttpError() ? 1 : 0,
            r.error().c_str(), r.text().c_str());
    });
    return id;
}

EMSCRIPTEN_KEEPALIVE void gyroHttpPoll() {
    Client().Poll();
}
}
