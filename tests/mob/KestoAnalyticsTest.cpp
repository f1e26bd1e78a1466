/*
 * Checks the analytics service at two levels. The first tests start KestoAnalytics with a
 * recording client and read which calls reach it; the later ones run the file and console clients
 * directly or behind AnalyticsTalkingData and parse the JSON lines they write. After a reset the
 * client has to be set again before Init, which itself already sends a start and an account call.
 * Tests that look at game events therefore clear those two or skip past them.
 */
#include "mob/KestoAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "mob/Internal/Analytics/AnalyticsTalkingData.h"
#include "mob/Internal/Analytics/ConsoleTalkingDataClient.h"
#include "mob/Internal/Analytics/DesktopTalkingDataClient.h"
#include "mob/KestoMob.h"
#include "mob/MobFixture.h"

using Kesto::Mob::KestoAnalytics;
using Kesto::Mob::KestoMob;
using Kesto::Mob::Internal::Analytics::AnalyticsConfig;
using Kesto::Mob::Internal::Analytics::AnalyticsVendor;
using Kesto::Mob::Internal::Analytics::ConsoleTalkingDataClient;
using Kesto::Mob::Internal::Analytics::DesktopTalkingDataClient;

namespace {

class KestoAnalyticsTest : public MobFixture {};

// The vendor setting does not change what the client sees: one start with key and channel, then an
// account call with the device id. The fourth config value appears in neither.
TEST_F(KestoAnalyticsTest, EveryVendorReportsThroughTalkingDataWithTheConfiguredKeys) {
    for (AnalyticsVendor vendor :
         {AnalyticsVendor::TalkingData, AnalyticsVendor::Umeng, AnalyticsVendor::DataRangers}) {
        ResetSdk();
        analytics->calls.clear();
        KestoAnalytics::SetVendorClient(analytics);
        AnalyticsConfig config{vendor, "APPKEY", "store", "Gyro"};
        ASSERT_TRUE(KestoAnalytics::Init(config));
        EXPECT_TRUE(KestoMob::IsAnalyticsEnabled());
        // Has to be an ASSERT, since the lines below index into the vector.
        ASSERT_EQ(analytics->calls.size(), 2u);
        EXPECT_EQ(analytics->calls[0], "OnStart:APPKEY:store");
        EXPECT_EQ(analytics->calls[1], "SetAccount:" + platform::DeviceInfo::DeviceUniqueIdentifier());
    }
}

// The info text travels as a map under the event's own id, here {"resurrect_show": "map_2"}. An
// empty text sends no map at all, which differs from a map with an empty value, so the recorded
// parameters are optionals. Level calls add no entry there: five calls leave two.
TEST_F(KestoAnalyticsTest, LevelAndCustomEventsReachTheClientAndAnEmptyInfoSendsNoMap) {
    ASSERT_TRUE(KestoAnalytics::Init(AnalyticsConfig{AnalyticsVendor::TalkingData, "k", "c", ""}));
    analytics->calls.clear();
    KestoMob::OnGameStarted("map_1");
    KestoMob::OnGameFinished("map_1");
    KestoMob::OnGameFailed("map_2", "");
    KestoMob::TrackCustomEvent("resurrect_show", "map_2");
    KestoMob::TrackCustomEvent("endbonus_show", "");
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"Begin:map_1", "Completed:map_1", "Failed:map_2:",
                                                          "Event:resurrect_show", "Event:endbonus_show"}));
    ASSERT_EQ(analytics->eventParameters.size(), 2u);
    ASSERT_TRUE(analytics->eventParameters[0].has_value());
    EXPECT_EQ(*analytics->eventParameters[0],
              (std::map<std::string, std::string>{{"resurrect_show", "map_2"}}));
    EXPECT_FALSE(analytics->eventParameters[1].has_value());
}

// Init returns true for a default config although the service stays off, so IsInited and not the
// return value tells whether events are sent. A missing config is a different matter: it returns
// false and logs an error.
TEST_F(KestoAnalyticsTest, OffMeansTheGamesCallsGoNowhereQuietly) {
    ASSERT_TRUE(KestoAnalytics::Init(AnalyticsConfig{}));
    EXPECT_FALSE(KestoAnalytics::IsInited());
    KestoMob::OnGameStarted("map_1");
    KestoMob::TrackCustomEvent("x", "y");
    EXPECT_TRUE(analytics->calls.empty());
    platform::ScopedLogCapture log;
    EXPECT_FALSE(KestoAnalytics::Init(std::nullopt));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "AnyalyticsConfig is null!"));
}

// A count that was never stored reads as 0. Closing and reopening the same file afterwards makes
// the final value come from disk, so a count held just in memory would fail.
TEST_F(KestoAnalyticsTest, LaunchCountGrowsByOneAndIsStored) {
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 0);
    KestoAnalytics::OnAppStarted();
    KestoAnalytics::OnAppStarted();
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 2);
    // Flushed: a new process reads it back.
    platform::PlayerPrefs::Close();
    ASSERT_TRUE(platform::PlayerPrefs::Open(folder / "prefs.sqlite").ok);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(KestoAnalytics::PREFS_LAUNCH_COUNT), 2);
}

// json::parse throws on a blank or broken line, so a half-written record fails the test by itself.
// A file that cannot be opened gives an empty vector, which is why callers check the size before
// they index.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Five game calls make seven lines, because Init writes two of its own, Init and SetAccount.
TEST_F(KestoAnalyticsTest, DesktopClientWritesOneJsonObjectALineNamedAfterTheGamesCalls) {
    auto client = std::make_shared<DesktopTalkingDataClient>(folder / "analytics.jsonl");
    Kesto::Mob::Internal::Analytics::AnalyticsTalkingData talkingData(client);
    talkingData.Init(AnalyticsConfig{AnalyticsVendor::TalkingData, "SECRET-APP-KEY", "desktop", ""});
    talkingData.StartLevel("map_3");
    talkingData.FailLevel("map_3", "");
    talkingData.FinishLevel("map_4");
    talkingData.CustomEvent("endbonus_ad_finish", "map_4");
    // The byte 0xFF cannot occur in valid UTF-8, and json::parse rejects such text. The client has
    // to write a line that still parses, and the count of seven shows that the event was not
    // dropped.
    talkingData.CustomEvent("odd \xff text", "");

    auto lines = ReadLines(client->file());
    ASSERT_EQ(lines.size(), 7u);
    std::vector<std::string> events;
    for (const auto& j : lines) {
        events.push_back(j.at("event"));
        const std::string time = j.at("time");
        // Fixed width: 10 characters of date, the T at index 10, 8 of time, 4 for the point and
        // milliseconds, and the Z make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-24T14:29:41.753Z
        EXPECT_EQ(time[10], 'T');
        EXPECT_EQ(time.back(), 'Z');
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Init", "SetAccount", "OnGameStarted", "OnGameFailed",
                                                "OnGameFinished", "TrackCustomEvent", "TrackCustomEvent"}));
    EXPECT_EQ(lines[2]["level"], "map_3");
    EXPECT_EQ(lines[3]["failCause"], "");
    EXPECT_EQ(lines[5]["eventId"], "endbonus_ad_finish");
    EXPECT_EQ(lines[5]["info"], "map_4");

    // Neither the maker's key nor the device id is kept in the clear.
    std::ifstream in(client->file());
    // Searches the raw text of the file and not single fields, so a key written under any name
    // would be found.
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("SECRET-APP-KEY"), std::string::npos);
    EXPECT_EQ(all.find(platform::DeviceInfo::DeviceUniqueIdentifier()), std::string::npos);
}

// Twenty lines are far more than 400 bytes can hold, so rotation must happen. The size check shows
// that the file is rotated before a line would take it over the limit, not after.
TEST_F(KestoAnalyticsTest, DesktopClientRotatesBeforeTheLimitAndTheNewestLinesFollowOn) {
    DesktopTalkingDataClient client(folder / "analytics.jsonl", 400);
    for (int i = 0; i < 20; ++i) client.MissionOnBegin("map_" + std::to_string(i));
    ASSERT_TRUE(std::filesystem::exists(client.RotatedFile()));
    EXPECT_LE(std::filesystem::file_size(client.file()), 400u);
    auto current = ReadLines(client.file());
    auto rotated = ReadLines(client.RotatedFile());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["level"], "map_19");
    // The newest lines follow on from the rotated file without a gap.
    const std::string last = rotated.back()["level"];
    const std::string first = current.front()["level"];
    // Skips the four characters of "map_" and compares numbers: if the rotated file ends with
    // map_17, the current one must begin with map_18. A gap would mean lines lost during the
    // rotation.
    EXPECT_EQ(std::stoi(first.substr(4)), std::stoi(last.substr(4)) + 1);
}

// A directory sits at the path of the log file, so it cannot be opened for writing. Two events
// must return normally and share a single warning; one per event would flood the log.
TEST_F(KestoAnalyticsTest, AnUnwritableFolderWarnsOnceAndNeverStopsTheGame) {
    std::filesystem::create_directories(folder / "blocked");
    DesktopTalkingDataClient client(folder / "blocked", 1000);  // a folder where the file should be
    platform::ScopedLogCapture log;
    client.MissionOnBegin("a");
    client.MissionOnBegin("b");
    EXPECT_EQ(log->Count(platform::LogLevel::Warning), 1);
}

// The browser's client writes the lines the desktop file would hold, one console message each, behind a
// prefix the console's filter can find.
TEST_F(KestoAnalyticsTest, ConsoleClientWritesTheDesktopLinesOneMessageEach) {
    std::vector<std::string> messages;
    auto console = std::make_shared<ConsoleTalkingDataClient>(
        [&messages](const std::string& line) { messages.push_back(line); });
    auto desktop = std::make_shared<DesktopTalkingDataClient>(folder / "analytics.jsonl");
    // Both clients receive the same calls, so the file's lines can serve as the expected values
    // for the messages. The casts give the braced list a single element type, without which the
    // loop would not compile.
    for (const std::shared_ptr<Kesto::Mob::Internal::Analytics::ITalkingDataClient>& client :
         {std::static_pointer_cast<Kesto::Mob::Internal::Analytics::ITalkingDataClient>(console),
          std::static_pointer_cast<Kesto::Mob::Internal::Analytics::ITalkingDataClient>(desktop)}) {
        Kesto::Mob::Internal::Analytics::AnalyticsTalkingData talkingData(client);
        talkingData.Init(AnalyticsConfig{AnalyticsVendor::TalkingData, "SECRET-APP-KEY", "web", ""});
        talkingData.StartLevel("map_1");
        // The line break in the cause must be escaped in the JSON. Written raw, it would split the
        // record in two in the file and in the console.
        talkingData.FailLevel("map_1", "fell\nout");
        talkingData.CustomEvent("resurrect_show", "map_1");
    }

    auto fileLines = ReadLines(desktop->file());
    ASSERT_EQ(messages.size(), fileLines.size());
    const std::string prefix = ConsoleTalkingDataClient::PREFIX;
    for (size_t i = 0; i < messages.size(); ++i) {
        // rfind with position 0 can match just at the start, which makes this a starts-with test.
        ASSERT_EQ(messages[i].rfind(prefix, 0), 0u) << messages[i];
        // One message is one line, whatever the texts hold.
        EXPECT_EQ(messages[i].find('\n'), std::string::npos) << messages[i];
        nlohmann::json line = nlohmann::json::parse(messages[i].substr(prefix.size()));
        nlohmann::json expected = fileLines[i];
        // The clients ran one after the other, so their timestamps may differ and are left out of
        // the comparison.
        line.erase("time");
        expected.erase("time");
        EXPECT_EQ(line, expected) << i;
        EXPECT_EQ(messages[i].find("SECRET-APP-KEY"), std::string::npos);
    }
    EXPECT_EQ(fileLines[3]["failCause"], "fell\nout");
}

}  // namespace
