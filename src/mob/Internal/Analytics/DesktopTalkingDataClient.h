#pragma once
// The desktop stand-in for the vendor's client: one JSON object a line in a file, named after the
// game's own analytics calls, so a run can be read back and counted. The file is moved aside to
// "<name>.1.jsonl" (replacing the previous one) before it would pass its size limit.
#include <cstdint>
#include <filesystem>

#include "mob/Internal/Analytics/ITalkingDataClient.h"

namespace Kesto::Mob::Internal::Analytics {

class DesktopTalkingDataClient : public ITalkingDataClient {
  public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::uintmax_t ROTATE_BYTES = 1024 * 1024;

    // `file` is usually FILE_NAME in the data directory.
    explicit DesktopTalkingDataClient(std::filesystem::path file, std::uintmax_t rotateBytes = ROTATE_BYTES);

    void OnStart(const std::string& appId, const std::string& channel) override;
    void SetAccount(const std::string& accountId) override;
    void MissionOnBegin(const std::string& mission) override;
    void MissionOnCompleted(const std::string& mission) override;
    void MissionOnFailed(const std::string& mission, const std::string& cause) override;
    void OnEvent(const std::string& eventId, const std::optional<Parameters>& parameters) override;

    const std::filesystem::path& file() const { return _file; }
    std::filesystem::path RotatedFile() const;

  private:
    void Append(const std::string& line);

    std::filesystem::path _file;
    std::uintmax_t _rotateBytes;
    bool _warned = false;
};

}  // namespace Kesto::Mob::Internal::Analytics
