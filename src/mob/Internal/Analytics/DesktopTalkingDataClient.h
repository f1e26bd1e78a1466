#pragma once
// The desktop stand-in for the vendor's client: the lines go to a file. The file is moved aside to
// "<name>.1.jsonl" (replacing the previous one) before it would pass its size limit.
#include <cstdint>
#include <filesystem>

#include "mob/Internal/Analytics/JsonLinesTalkingDataClient.h"

namespace Kesto::Mob::Internal::Analytics {

class DesktopTalkingDataClient : public JsonLinesTalkingDataClient {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::uintmax_t ROTATE_BYTES = 1024 * 1024;

    // `file` is usually FILE_NAME in the data directory.
    explicit DesktopTalkingDataClient(std::filesystem::path file, std::uintmax_t rotateBytes = ROTATE_BYTES);

    const std::filesystem::path& file() const { return _file; }
    std::filesystem::path RotatedFile() const;

  protected:
    void Append(const std::string& line) override;

  private:
    std::filesystem::path _file;
    std::uintmax_t _rotateBytes;
    bool _warned = false;
};

}  // namespace Kesto::Mob::Internal::Analytics
