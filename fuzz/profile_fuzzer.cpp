// The stored profile: its envelope (data and check) and the JSON inside it. Odd first bytes feed the
// envelope, even ones the profile JSON directly, so both layers get inputs that pass the one above.
#include "FuzzContent.h"
#include "platform/json/Json.h"
#include "progression/Obfuscator.h"
#include "progression/PlayerData.h"
#include "progression/StorageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    std::string json;
    std::string error;
    if (data[0] & 1) {
        std::optional<StorageData> envelope = StorageData::FromJson(text, error);
        if (!envelope || !envelope->IsValid()) return 0;
        std::optional<std::string> decoded = Obfuscator::Decode(envelope->data);
        if (!decoded) return 0;
        json = *decoded;
    } else {
        json = text;
    }
    PlayerData profile;
    if (!platform::ReadJsonOver(json, profile, error)) return 0;
    profile.ClampStoredValues();
    // What was read must write back without throwing, whatever the name holds.
    platform::ToJson(profile);
    return 0;
}
