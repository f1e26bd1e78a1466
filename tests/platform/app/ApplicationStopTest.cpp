// How a headless run stops: Ctrl-C ends the loop after the frame it is in and keeps what the game set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Interrupt.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Content.h"

namespace {

namespace fs = std::filesystem;

// Runs the real application on the project's own content, with a data folder named after the
// process id so that test processes running side by side do not share preferences.
class ApplicationStopTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gyro-stop-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        options.headless = options.autoplay = true;
        options.dataDir = dir.string();
        // The interrupt state belongs to the process. A signal left over from one test would stop
        // the next one's loop, so it is cleared both here and in TearDown.
        platform::Interrupt::Reset();
    }
    void TearDown() override {
        platform::Interrupt::Reset();
        platform::Content::ClearRoot();
        fs::remove_all(dir);
    }
    fs::path dir;
    platform::AppOptions options;
    platform::ScopedLogCapture log;
};

TEST_F(ApplicationStopTest, ASignalStopsTheLoopAtTheNextFrameAndSavesWhatIsPending) {
    platform::Interrupt::Install();
    {
        // The inner block destroys the application before the preference file is opened again
        // below.
        platform::Application app(options);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        platform::PlayerPrefs::SetString("Player", "Ada");  // set by the game, not saved yet
        int frames = 0;
        app.Run([&] {
            // The callback is asked before each frame. On the fifth call four frames have run, the
            // signal arrives, and the fifth does not run although the callback returns true. The
            // limit of 10000 only ends the loop if the signal is missed.
            if (++frames == 5) std::raise(SIGINT);
            return frames < 10000;
        });
        EXPECT_TRUE(app.interrupted());
        EXPECT_EQ(app.framesRun(), 4u) << "the frame after the signal does not run";
    }
    // A second store reads the file itself, so a value that existed only in memory would not pass.
    platform::PreferenceStore stored;
    ASSERT_TRUE(stored.OpenReadOnly(dir / platform::PlayerPrefs::kFileName));
    EXPECT_EQ(stored.GetString("Player"), "Ada");
    // Puts back the default action, so Ctrl-C ends the test program again.
    signal(SIGINT, SIG_DFL);
}

TEST_F(ApplicationStopTest, ARunThatEndsByItselfIsNotCountedAsInterrupted) {
    platform::Application app(options);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    int frames = 0;
    // True for calls 1 to 3 and false on the fourth, which gives three frames.
    app.Run([&] { return ++frames <= 3; });
    EXPECT_FALSE(app.interrupted());
    EXPECT_EQ(app.framesRun(), 3u);
}

}  // namespace
