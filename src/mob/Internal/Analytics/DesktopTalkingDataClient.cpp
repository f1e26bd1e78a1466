/*
 * Appends each analytics line to a local file and moves the file aside when the next line would
 * take it past the limit.
 */
#include "mob/Internal/Analytics/DesktopTalkingDataClient.h"

#include <cstdio>
#include <system_error>

#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Analytics {

DesktopTalkingDataClient::DesktopTalkingDataClient(std::filesystem::path file, std::uintmax_t rotateBytes)
    : _file(std::move(file)), _rotateBytes(rotateBytes) {}

std::filesystem::path DesktopTalkingDataClient::RotatedFile() const {
    std::filesystem::path rotated = _file;
    // Turns "analytics.jsonl" into "analytics.1.jsonl".
    rotated.replace_extension(".1" + _file.extension().string());
    return rotated;
}

void DesktopTalkingDataClient::Append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    auto size = std::filesystem::file_size(_file, ec);
    // The extra 1 is the newline. With a limit of 1048576, a file of 1048500 bytes still takes a
    // 75-byte line, but a 76-byte one rotates it first. A file that does not exist yet sets ec and
    // skips this.
    if (!ec && size + line.size() + 1 > _rotateBytes) {
        std::filesystem::rename(_file, RotatedFile(), ec);
    }
    // Opened and closed for each line, so a later crash does not lose lines already written.
    std::FILE* out = std::fopen(_file.c_str(), "ab");
    if (!out) {
        // Analytics never stops the game; one line says the events are not kept.
        if (!_warned) platform::Log::Warning("[KestoAnalytics] cannot write " + _file.string());
        _warned = true;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fclose(out);
}

}  // namespace Kesto::Mob::Internal::Analytics
