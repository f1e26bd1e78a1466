// The ad-configuration server's answer.
#include "FuzzContent.h"
#include "mob/Internal/Ads/ConfigResponse.h"

// Hands the raw input to the answer parser as text, with logging switched off first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    Kesto::Mob::Internal::Ads::ConfigResponse::Parse(fuzz::AsText(data, size));
    return 0;
}
