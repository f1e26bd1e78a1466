/*
 * Turns a vendor name from the settings into its enum value by searching a small table.
 */
#include "mob/Internal/Analytics/AnalyticsVendor.h"

#include <array>
#include <utility>

namespace Kesto::Mob::Internal::Analytics {

bool ParseAnalyticsVendor(const std::string& name, AnalyticsVendor& out) {
    static constexpr std::array<std::pair<AnalyticsVendor, const char*>, 4> kNames{{
        {AnalyticsVendor::None, "None"},
        {AnalyticsVendor::TalkingData, "TalkingData"},
        {AnalyticsVendor::Umeng, "Umeng"},
        {AnalyticsVendor::DataRangers, "DataRangers"},
    }};
    // Only an exact match counts: "Umeng" parses, while "umeng" returns false and leaves out
    // unchanged.
    for (const auto& [value, text] : kNames)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace Kesto::Mob::Internal::Analytics
