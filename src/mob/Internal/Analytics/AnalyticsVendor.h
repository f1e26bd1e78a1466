#pragma once
#include <cstdint>
#include <string>

namespace Kesto::Mob::Internal::Analytics {

// The analytics service; None turns analytics off.
enum class AnalyticsVendor : int32_t { None = 0, TalkingData = 1, Umeng = 2, DataRangers = 3 };

// Parses a name written in the settings asset; false when it names no vendor.
bool ParseAnalyticsVendor(const std::string& name, AnalyticsVendor& out);

}  // namespace Kesto::Mob::Internal::Analytics
