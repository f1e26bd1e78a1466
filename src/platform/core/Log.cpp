/*
 * Sends each message to stderr, if the console settings let it through, and then to every
 * registered sink in the order they were added. One mutex guards the settings, the sink list and
 * the writing itself, so sinks receive messages one at a time and in the same order.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool console = true;
    bool verbose = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void CaptureSink::Write(LogLevel level, std::string_view message) {
    _entries.push_back({level, std::string(message)});
}

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int CaptureSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

FileSink::FileSink(const std::string& path, long maxBytes) : _path(path), _maxBytes(maxBytes) {
    _file = std::fopen(path.c_str(), "a");
    // Moving to the end makes ftell count what earlier runs left in the file, so that counts
    // towards the limit too.
    if (_file && std::fseek(_file, 0, SEEK_END) == 0) _size = std::ftell(_file);
}

// Needs an open file, which Write checks before calling.
void FileSink::Rotate() {
    std::fclose(_file);
    // A failed rename keeps writing to the same file rather than losing the log.
    std::rename(_path.c_str(), (_path + ".1").c_str());
    _file = std::fopen(_path.c_str(), "a");
    _size = 0;
    // After a failed rename this finds the old length again, so the next line that does not fit
    // tries to rotate once more.
    if (_file && std::fseek(_file, 0, SEEK_END) == 0) _size = std::ftell(_file);
}

FileSink::~FileSink() {
    if (_file) std::fclose(_file);
}

void FileSink::Write(LogLevel level, std::string_view message) {
    if (!_file) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    // The 5 covers " [", "] " and the newline. A 19-character stamp, "info" and a 10-character
    // message give 19 + 4 + 10 + 5 = 38.
    const long length =
        static_cast<long>(std::strlen(stamp) + std::strlen(LogLevelName(level)) + message.size() + 5);
    // An empty file takes the line whatever its length, since rotating would only produce another
    // empty file.
    if (_size > 0 && _size + length > _maxBytes) {
        Rotate();
        // If reopening failed, this line and all later ones are dropped.
        if (!_file) return;
    }
    int written = std::fprintf(_file, "%s [%s] %.*s\n", stamp, LogLevelName(level),
                               static_cast<int>(message.size()), message.data());
    if (written > 0) _size += written;
    std::fflush(_file);
}

std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Held while the sinks run, and the mutex is not recursive: a sink must not log from its own
    // Write.
    std::lock_guard lock(Mutex());
    LogState& state = State();
    if (state.console && (level != LogLevel::Info || state.verbose)) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& sink : state.sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Mutex());
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = State().sinks;
    // Compares pointers, so a sink that was added twice is removed completely.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsole(bool enabled, bool verbose) {
    std::lock_guard lock(Mutex());
    State().console = enabled;
    State().verbose = verbose;
}

ScopedLogCapture::ScopedLogCapture() : _sink(std::make_shared<CaptureSink>()) {
    Log::SetConsole(false);
    Log::AddSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
    // Also sets verbose to false through the default argument, whatever the settings were before
    // the capture.
    Log::SetConsole(true);
}

}  // namespace platform
