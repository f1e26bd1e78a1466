// The skin database and the skin display order; the first byte picks.
#include "FuzzContent.h"
#include "progression/Database.h"
#include "progression/DatabaseReader.h"
#include "progression/SkinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        DatabaseReader::Parse(text, Database::ASSET_NAME, error);
    } else {
        SkinManager::Settings settings;
        SkinManager::ReadSettings(text, settings, error);
    }
    return 0;
}
