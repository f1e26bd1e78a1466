#pragma once
// One log with three levels and pluggable sinks. The console sink is installed
// by default; tests add a CaptureSink to read what was logged.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Keeps every line in memory; the usual way for a test to assert on messages.
class CaptureSink : public LogSink {
  public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

  private:
    std::vector<Entry> _entries;
};

// Appends to a file (the log in the data directory).
// Appends to a file that never grows past `maxBytes`: when a line would take it beyond, the file is
// renamed to "<path>.1" (replacing an older one) and a fresh file is started, so at most two are kept.
class FileSink : public LogSink {
  public:
    static constexpr long kDefaultMaxBytes = 1024 * 1024;

    explicit FileSink(const std::string& path, long maxBytes = kDefaultMaxBytes);
    ~FileSink() override;
    void Write(LogLevel level, std::string_view message) override;
    bool IsOpen() const { return _file != nullptr; }

  private:
    void Rotate();

    std::string _path;
    long _maxBytes;
    long _size = 0;
    std::FILE* _file = nullptr;
};

class Log {
  public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The console sink prints warnings and errors to stderr; info lines only when verbose.
    static void SetConsole(bool enabled, bool verbose = false);

  private:
    static std::mutex& Mutex();
};

// Installs a capture sink for the lifetime of the object (tests) and mutes the console.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    CaptureSink& sink() { return *_sink; }
    const CaptureSink* operator->() const { return _sink.get(); }

  private:
    std::shared_ptr<CaptureSink> _sink;
};

}  // namespace platform
