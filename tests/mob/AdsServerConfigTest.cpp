/*
 * Checks how a server answer becomes an on/off switch for ads and a stored record that the running
 * version, 0.1.0, needs no further check. The rules are tested first without a network: applying
 * an answer, deciding whether to ask, parsing JSON and building the URL. The parameterized suite
 * then runs the whole request as a coroutine against local servers, where the URL path prefix
 * picks the reply. Both fixtures share one preference file and the static settings, which are
 * reset after each test.
 */
#include "mob/Internal/Ads/AdsServerConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/LoopbackServer.h"
#include "support/TestTls.h"
#include "support/WorldFixture.h"

using Kesto::Mob::Internal::Ads::AdsServerConfig;
using Kesto::Mob::Internal::Ads::ConfigResponse;
using platform::PlayerPrefs;
using platform::testing::LoopbackServer;
using platform::testing::TestTls;
using namespace std::chrono_literals;

namespace {

constexpr const char* kKey = "KestoMob_AdsCheckedVersion";
constexpr const char* kQuery = "/api/app/getConfig?app=com.kesto.gyroarena";

// The process id keeps test processes that run at the same time out of each other's files.
std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("gyro-adsconfig-" + std::to_string(::getpid()));
}

// The preference store in a folder of its own, and the log captured.
class AdsConfigFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The folder may already hold certificates made by a derived fixture; only the store starts afresh.
        std::filesystem::create_directories(Folder());
        std::filesystem::remove(PrefsFile());
        auto opened = PlayerPrefs::Open(PrefsFile());
        ASSERT_TRUE(opened.ok) << opened.message;
        platform::Log::AddSink(log);
    }
    void TearDown() override {
        platform::Log::RemoveSink(log);
        // The settings are static, so an endpoint, timeout or CA file set by one test would
        // otherwise carry over into the next.
        AdsServerConfig::settings() = {};
        // The store is closed before its folder is deleted below, so no open database file is left
        // behind.
        PlayerPrefs::Close();
        WorldFixture::TearDown();
        std::filesystem::remove_all(Folder());
    }
    static std::filesystem::path PrefsFile() { return Folder() / "prefs.sqlite"; }

    // What the store file holds, read back as the next launch would.
    std::optional<std::string> StoredOnDisk() {
        // Closing and reopening drops whatever lived only in memory, so a value that was set but
        // never written shows up as absent. The store is left open again, and callers can go on
        // using PlayerPrefs.
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(PrefsFile()).ok);
        if (!PlayerPrefs::HasKey(kKey)) return std::nullopt;
        return PlayerPrefs::GetString(kKey);
    }

    std::shared_ptr<platform::CaptureSink> log = std::make_shared<platform::CaptureSink>();
};

TEST_F(AdsConfigFixture, ServerAnswerDecidesSwitchLogAndStore) {
    struct Case {
        ConfigResponse response;
        bool before;
        bool after;
        const char* line;  // "" for none
        std::optional<std::string> stored;
    };
    // With status 1 and the running version, ads_enabled 1 unlocks and stores 0.1.0, while 0 and
    // also 7 disable and store nothing. An answer for another version, 0.0.9, unlocks despite
    // ads_enabled 0, and what gets stored is the running version, not the answer's. Status 0 or 2
    // turns the switch on even if it was off, without a log line or a record.
    const Case cases[] = {
        {{0, "", 0, "0.1.0"}, false, true, "", std::nullopt},
        {{2, "", 0, "0.1.0"}, false, true, "", std::nullopt},
        {{1, "", 1, "0.1.0"}, true, true, "[KestoAds] Unlock ads for version 0.1.0", "0.1.0"},
        {{1, "", 0, "0.1.0"}, true, false, "[KestoAds] Disable ads for version 0.1.0", std::nullopt},
        {{1, "", 7, "0.1.0"}, true, false, "[KestoAds] Disable ads for version 0.1.0", std::nullopt},
        {{1, "", 0, "0.0.9"}, true, true, "[KestoAds] Unlock ads for this version 0.1.0", "0.1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.response.status) + " ads_enabled " +
                     std::to_string(c.response.ads_enabled) + " version " + c.response.version);
        // Each row starts from an empty store, on disk as well; otherwise the 0.1.0 saved by one
        // row would be read back in the next.
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save().ok);
        log->Clear();
        EXPECT_EQ(AdsServerConfig::ApplyServerConfig(c.response, c.before), c.after);
        if (*c.line) {
            EXPECT_TRUE(log->Contains(platform::LogLevel::Info, c.line));
        } else {
            EXPECT_TRUE(log->Entries().empty());
        }
        EXPECT_EQ(StoredOnDisk(), c.stored);
        // A stored version ends the checks, so a disabled or unusable answer means the server is
        // asked again.
        EXPECT_EQ(AdsServerConfig::ShouldCheckServerConfig(), !c.stored.has_value());
    }
}

TEST_F(AdsConfigFixture, OnlyTheRunningVersionClearedStopsTheCheck) {
    struct Case {
        std::optional<std::string> stored;
        bool shouldCheck;
    };
    // Only an exact match with the running version stops the check; an absent key, an older
    // version, "0" and an empty string all leave it on.
    for (const Case& c : {Case{std::nullopt, true}, Case{"0", true}, Case{"0.1.0", false},
                          Case{"0.0.9", true}, Case{"", true}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString(kKey, *c.stored);
        EXPECT_EQ(AdsServerConfig::ShouldCheckServerConfig(), c.shouldCheck) << c.stored.value_or("(absent)");
    }
    // The key is written and then deleted, and the reread from disk shows that the deletion was
    // persisted too.
    AdsServerConfig::SaveVersionAsChecked("0.1.0");
    AdsServerConfig::DeleteCheckedVersion();
    EXPECT_EQ(StoredOnDisk(), std::nullopt);
}

TEST(ConfigResponse, ParsesByNameAndRefusesWhatIsNotAnAnswer) {
    struct Case {
        const char* text;
        std::optional<ConfigResponse> expected;
    };
    // Missing members keep their defaults, so an empty object is a valid answer, and unknown
    // members are ignored. A member of the wrong type rejects the whole text, as do a fraction, a
    // number beyond 32 bits such as 99999999999, a top level that is not an object, truncation and
    // trailing text.
    const Case cases[] = {
        {R"({"status":1,"msg":"hi","ads_enabled":0,"version":"2.0"})", ConfigResponse{1, "hi", 0, "2.0"}},
        {R"({"version":"2.0","status":1})", ConfigResponse{1, "", 0, "2.0"}},
        {R"({"status":1,"ads_enabled":1,"version":"2.0","extra":[1,2]})", ConfigResponse{1, "", 1, "2.0"}},
        {R"({})", ConfigResponse{}},
        {R"({"status":"1","ads_enabled":0,"version":"2.0"})", std::nullopt},
        {R"({"status":1,"ads_enabled":false,"version":"2.0"})", std::nullopt},
        {R"({"status":1,"ads_enabled":0,"version":2})", std::nullopt},
        {R"({"status":1.5})", std::nullopt},
        {R"({"status":99999999999})", std::nullopt},
        {R"([{"status":1}])", std::nullopt},
        {R"("status")", std::nullopt},
        {R"({"status":1,)", std::nullopt},
        {R"({"status":1} trailing)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<ConfigResponse> parsed = ConfigResponse::Parse(c.text);
        // This must be fatal: past it both sides have a value or neither has, so the dereferences
        // after the continue are valid.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->status, c.expected->status) << c.text;
        EXPECT_EQ(parsed->msg, c.expected->msg) << c.text;
        EXPECT_EQ(parsed->ads_enabled, c.expected->ads_enabled) << c.text;
        EXPECT_EQ(parsed->version, c.expected->version) << c.text;
    }
}

TEST(AdsServerConfigUrl, PackageIdStaysOneQueryValue) {
    EXPECT_EQ(AdsServerConfig::RequestUrl("https://ads.example", "com.kesto.gyroarena"),
              "https://ads.example/api/app/getConfig?app=com.kesto.gyroarena");
    // The ampersand becomes %26, the equals sign %3D, the space %20 and the hash %23. Left raw,
    // the ampersand would start a second parameter and the hash would cut off the rest as a
    // fragment.
    EXPECT_EQ(AdsServerConfig::RequestUrl("https://ads.example", "com.x&app=y #z"),
              "https://ads.example/api/app/getConfig?app=com.x%26app%3Dy%20%23z");
}

// The whole request against a local HTTPS server: each scenario is an endpoint path prefix.
struct RequestCase {
    const char* name;
    const char* prefix;  // nullptr: no endpoint set
    bool before;
    bool after;
    std::optional<std::string> stored;
    const char* error;  // part of the error line; "" for an error of any text, nullptr for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class AdsServerRequest : public AdsConfigFixture, public ::testing::WithParamInterface<RequestCase> {
  protected:
    // Members are built in declaration order, so trusted exists before server asks it for its TLS
    // context. This runs ahead of SetUp, which is why the certificates are already in the folder
    // by then. The plain server would answer with ads disabled, so a request that reached it could
    // also show in the switch.
    AdsServerRequest()
        : trusted(Folder() / "tls", "trusted"),
          stranger(Folder() / "tls", "stranger"),
          plain(
              [](const std::string&) { return Answer(R"({"status":1,"ads_enabled":0,"version":"0.1.0"})"); }),
          server([this](const std::string& path) { return Route(path); }, trusted.serverContext()) {}

    static LoopbackServer::Reply Answer(const std::string& body) {
        return LoopbackServer::Response(200, "OK", body);
    }

    // Strips the fixed API path and query from the end and treats what is left as the scenario:
    // "/allow/api/app/getConfig?app=com.kesto.gyroarena" gives "/allow". A request with any other
    // ending gets a 400, so a wrongly built URL fails the case. The length is compared first
    // because the unsigned subtraction would wrap on a shorter path.
    LoopbackServer::Reply Route(const std::string& path) {
        const std::string query = kQuery;
        if (path.size() < query.size() || path.compare(path.size() - query.size(), query.size(), query) != 0)
            return LoopbackServer::Response(400, "Bad Request", "");
        const std::string scenario = path.substr(0, path.size() - query.size());
        if (scenario == "/allow")
            return Answer(R"({"status":1,"msg":"ok","ads_enabled":1,"version":"0.1.0"})");
        if (scenario == "/forbid")
            return Answer(R"({"status":1,"msg":"","ads_enabled":0,"version":"0.1.0"})");
        if (scenario == "/malformed") return Answer(R"({"status":1,"ads_enabled":0,"version":)");
        if (scenario == "/mistyped") return Answer(R"({"status":1,"ads_enabled":"0","version":"0.1.0"})");
        if (scenario == "/empty") return Answer("");
        // The body is well-formed JSON and would disable ads; its 17000 filler characters alone
        // push it past the 16384-byte limit, so size is the only reason to refuse it.
        if (scenario == "/oversize")
            return Answer(R"({"status":1,"ads_enabled":0,"version":"0.1.0","msg":")" +
                          std::string(17000, 'm') + "\"}");
        if (scenario == "/silent") return LoopbackServer::Hang();
        if (scenario == "/broken") return LoopbackServer::Response(500, "Internal Server Error", "");
        if (scenario == "/downgrade")
            return LoopbackServer::Response(302, "Found", "", "Location: " + plain.Url(kQuery) + "\r\n");
        return LoopbackServer::Response(404, "Not Found", "");
    }

    // Runs the sequence on a host object the way ad initialization does, applying the answer when there
    // is one; false when the callback did not come in time.
    bool RunCheck(bool& flag) {
        auto* host = platform::GameObject::Create("KestoMob");
        auto* owner = host->AddComponent<Host>();
        int calls = 0;
        owner->StartCoroutine(AdsServerConfig::CheckServerConfig([&](const std::optional<ConfigResponse>& r) {
            ++calls;
            if (r) flag = AdsServerConfig::ApplyServerConfig(*r, flag);
        }));
        // The limit is wall-clock time, since the reply comes over a real socket. Each pass ticks
        // the world to advance the coroutine, then sleeps briefly so the loop does not spin while
        // waiting.
        auto giveUp = std::chrono::steady_clock::now() + 15s;
        while (calls == 0 && std::chrono::steady_clock::now() < giveUp) {
            world->Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        // A few more frames give a wrongly repeated callback the chance to show up in the count.
        Frames(3);
        EXPECT_LE(calls, 1);
        return calls == 1;
    }

    struct Host : platform::Component {};

    // The order of these members matters: server uses trusted and its route refers to plain, and
    // since destruction runs in reverse, server goes first.
    TestTls trusted;
    TestTls stranger;
    LoopbackServer plain;
    LoopbackServer server;
};

TEST_P(AdsServerRequest, LeavesSwitchAndStoreAsTheAnswerSays) {
    const RequestCase& c = GetParam();
    ASSERT_TRUE(trusted.ok() && stranger.ok());
    auto& settings = AdsServerConfig::settings();
    const std::string name = c.name;
    // For the untrusted case the client is given the other authority's file, so the server's
    // certificate cannot be verified. The forbid reply behind it would turn the switch off if it
    // were ever accepted.
    settings.caFile = name == "untrusted certificate" ? stranger.caFile() : trusted.caFile();
    // Short enough that the silent scenario ends quickly, well inside the 15 seconds RunCheck
    // waits.
    settings.timeout = 400ms;
    // Without a prefix the endpoint keeps its default, and RunCheck still expects one callback,
    // with no error logged.
    if (c.prefix) settings.endpoint = (name == "plain http endpoint" ? plain.Url("") : server.Url(c.prefix));

    bool flag = c.before;
    ASSERT_TRUE(RunCheck(flag));
    EXPECT_EQ(flag, c.after);
    EXPECT_EQ(StoredOnDisk(), c.stored);
    if (c.error) {
        EXPECT_TRUE(log->Contains(platform::LogLevel::Error, c.error));
    } else {
        EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
    }
    // Nothing downgraded or unencrypted is ever asked.
    EXPECT_EQ(plain.RequestCount(), 0);
}

// Failed requests leave the switch as it was, on or off, and store nothing. That differs from an
// answer with a status other than 1, which turns the switch on. The fragment "imed out" matches
// either capitalization of the first letter.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdsServerRequest,
    ::testing::Values(
        RequestCase{"allows ads", "/allow", true, true, "0.1.0", nullptr},
        RequestCase{"forbids ads", "/forbid", true, false, std::nullopt, nullptr},
        RequestCase{"malformed json", "/malformed", true, true, std::nullopt, "Failed to parse json."},
        RequestCase{"member of the wrong type", "/mistyped", true, true, std::nullopt,
                    "Failed to parse json."},
        RequestCase{"empty body", "/empty", true, true, std::nullopt, "Failed to parse json."},
        RequestCase{"oversize answer", "/oversize", true, true, std::nullopt, "16384 bytes"},
        RequestCase{"time-out", "/silent", true, true, std::nullopt, "imed out"},
        RequestCase{"server error", "/broken", true, true, std::nullopt,
                    "HTTP/1.1 500 Internal Server Error"},
        RequestCase{"failure keeps an off switch off", "/broken", false, false, std::nullopt, "500"},
        RequestCase{"redirect to http", "/downgrade", true, true, std::nullopt, ""},
        RequestCase{"untrusted certificate", "/forbid", true, true, std::nullopt, ""},
        RequestCase{"plain http endpoint", "", true, true, std::nullopt, "must be reached over https"},
        RequestCase{"no endpoint", nullptr, false, false, std::nullopt, nullptr}),
    [](const ::testing::TestParamInfo<RequestCase>& info) {
        // Test names may not contain spaces or hyphens, so "time-out" becomes "time_out". The cast
        // is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
