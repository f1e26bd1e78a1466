// Arena files through the loader's checks (no scene is built).
#include "FuzzContent.h"
#include "match/ArenaLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        ArenaLoader::CheckText(std::string(fuzz::AsText(data, size)), "arenas/map_1.json");
    } catch (const ArenaLoader::ArenaFileError&) {
    }
    return 0;
}
