#pragma once
#include <string>
#include <string_view>

// Digest of a stored text, to spot a value edited or damaged outside the game. It carries no secret.
class DataHash {
  public:
    // SHA-256 of the UTF-8 bytes of text as 64 lowercase hexadecimal digits.
    static std::string CreateSHA256(std::string_view text);
    static std::string CreateCheck(std::string_view text) { return CreateSHA256(text); }
};
