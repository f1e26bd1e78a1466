// The bot name list through its loader.
#include "FuzzContent.h"
#include "platform/core/Random.h"
#include "progression/DataHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::WriteData(DataHelper::NAMES_FILE, fuzz::AsText(data, size));
    if (DataHelper::LoadNameData()) DataHelper::GetRandomName();
    return 0;
}
