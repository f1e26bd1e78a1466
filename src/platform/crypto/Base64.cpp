#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace platform {
namespace {

// 6-bit value of a Base64 digit, or -1 for anything else (padding included).
int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// EVP_*Block take int lengths; working in bounded chunks keeps huge inputs from overflowing them.
constexpr size_t kEncodeChunk = 3 * 16384;
constexpr size_t kDecodeChunk = 4 * 16384;

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    unsigned char buffer[kEncodeChunk / 3 * 4 + 1];
    for (size_t pos = 0; pos < bytes.size(); pos += kEncodeChunk) {
        size_t n = std::min(kEncodeChunk, bytes.size() - pos);
        int written = EVP_EncodeBlock(buffer, reinterpret_cast<const unsigned char*>(bytes.data() + pos),
                                      static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(written));
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips leading and trailing whitespace and says nothing about padding, so the whole
    // text is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t digits = text.size() - padding;
    for (size_t i = 0; i < digits; ++i) {
        if (DigitValue(text[i]) < 0) return std::nullopt;
    }
    // The bits that fall into the padding must be zero, otherwise two texts would decode to the same bytes.
    if (padding == 1 && (DigitValue(text[digits - 1]) & 0x03) != 0) return std::nullopt;
    if (padding == 2 && (DigitValue(text[digits - 1]) & 0x0f) != 0) return std::nullopt;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned char buffer[kDecodeChunk / 4 * 3];
    for (size_t pos = 0; pos < text.size(); pos += kDecodeChunk) {
        size_t n = std::min(kDecodeChunk, text.size() - pos);
        int written = EVP_DecodeBlock(buffer, reinterpret_cast<const unsigned char*>(text.data() + pos),
                                      static_cast<int>(n));
        if (written < 0) return std::nullopt;
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(written));
    }
    // EVP_DecodeBlock writes a zero byte for every padding character.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace platform
