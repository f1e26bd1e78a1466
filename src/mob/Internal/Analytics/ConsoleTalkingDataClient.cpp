#include "mob/Internal/Analytics/ConsoleTalkingDataClient.h"

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten/console.h>
#endif

namespace Kesto::Mob::Internal::Analytics {

namespace {

void WriteToConsole(const std::string& line) {
#if defined(__EMSCRIPTEN__)
    // Straight to console.log: stdout would hold the line until its buffer flushes.
    emscripten_console_log(line.c_str());
#else
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
#endif
}

}  // namespace

ConsoleTalkingDataClient::ConsoleTalkingDataClient(Writer writer)
    : _writer(writer ? std::move(writer) : Writer(WriteToConsole)) {}

void ConsoleTalkingDataClient::Append(const std::string& line) {
    _writer(PREFIX + line);
}

}  // namespace Kesto::Mob::Internal::Analytics
