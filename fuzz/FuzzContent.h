#pragma once
// A private content folder for targets whose parser reads a file by name: each input is written to the
// file, then the loader reads it as the game would.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/resources/Content.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The loaders log every refusal; a fuzzer run would spend its time printing.
inline void Quiet() {
    static bool done = [] {
        platform::Log::SetConsole(false);
        return true;
    }();
    (void)done;
}

inline const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("gyro-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "assets");
        platform::Content::SetRoot(dir);
        return dir;
    }();
    return root;
}

inline void WriteData(const char* name, std::string_view text) {
    std::ofstream(ContentRoot() / "data" / name, std::ios::binary | std::ios::trunc)
        .write(text.data(), text.size());
}

inline void WriteAsset(const std::string& name, std::string_view text) {
    std::filesystem::path file = ContentRoot() / "assets" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

}  // namespace fuzz
