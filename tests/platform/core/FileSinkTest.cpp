/*
 * Checks a log file that is limited in size: when a line would push it past the limit, its content
 * moves to a second file with .1 added and a new one begins. The tests use a folder named after
 * the process, made before and removed after each one, and read the files back to see where the
 * lines went.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileSinkTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gyro-log-" + std::to_string(getpid()));
    // Initialised from dir, so it has to be declared after it.
    std::filesystem::path file = dir / "gyro-arena.log";
};

TEST_F(FileSinkTest, RotatesBeforeALineWouldPassTheLimitAndKeepsOneOlderFile) {
    const std::string line(100, 'x');
    {
        FileSink sink(file.string(), 1000);
        ASSERT_TRUE(sink.IsOpen());
        // A written line is at least 109 bytes with its level and line end, so 35 of them come to
        // over 3800 bytes and force several rotations at a limit of 1000.
        for (int i = 0; i < 35; ++i) sink.Write(LogLevel::Info, line + std::to_string(i));
    }
    ASSERT_TRUE(std::filesystem::exists(file.string() + ".1"));
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 1000u);
    EXPECT_GT(std::filesystem::file_size(file.string() + ".1"), 800u) << "a rotated file was full";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2")) << "only one older file";
    const std::string current = Read(file), older = Read(file.string() + ".1");
    EXPECT_NE(current.find(line + "34\n"), std::string::npos) << "the newest line is in the current file";
    EXPECT_EQ(older.find(line + "34\n"), std::string::npos);
    // No line is cut in two by a rotation.
    for (const std::string& text : {current, older}) {
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);)
            EXPECT_NE(l.find("[info] " + line), std::string::npos) << l;
    }
}

TEST_F(FileSinkTest, ALargeFileFromAnEarlierRunIsRotatedAtTheFirstLine) {
    std::ofstream(file) << std::string(5000, 'o') << "\n";
    {
        FileSink sink(file.string(), 1000);
        sink.Write(LogLevel::Warning, "fresh");
    }
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".1"), 5001u);
    EXPECT_NE(Read(file).find("[warning] fresh"), std::string::npos);
    EXPECT_LT(std::filesystem::file_size(file), 100u);
}

TEST_F(FileSinkTest, ALineLongerThanTheLimitIsStillWritten) {
    FileSink sink(file.string(), 100);
    // Rotation cannot make 300 bytes fit into 100; the next line then moves the long one to the .1
    // file.
    sink.Write(LogLevel::Error, std::string(300, 'e'));
    sink.Write(LogLevel::Error, "next");
    // The sink is still open, so Write must have handed its text to the file already.
    EXPECT_NE(Read(file.string() + ".1").find(std::string(300, 'e')), std::string::npos);
    EXPECT_NE(Read(file).find("next"), std::string::npos);
}

}  // namespace
}  // namespace platform
