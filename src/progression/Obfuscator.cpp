/*
 * Forwards both directions to the platform's Base64 codec, so Decode reverses Encode.
 */
#include "progression/Obfuscator.h"

#include "platform/crypto/Base64.h"

std::string Obfuscator::Encode(std::string_view data) {
    return platform::Base64Encode(data);
}

std::optional<std::string> Obfuscator::Decode(std::string_view data) {
    return platform::Base64Decode(data);
}
