/*
 * Passes the text straight to the platform's SHA-256 routine and returns its digest.
 */
#include "progression/DataHash.h"

#include "platform/crypto/Sha256.h"

std::string DataHash::CreateSHA256(std::string_view text) {
    return platform::Sha256Hex(text);
}
