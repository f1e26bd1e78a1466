#pragma once
#include <string>
#include <string_view>

namespace platform {

// SHA-256 of the bytes of `data` as 64 lowercase hexadecimal digits, two per byte in byte order.
std::string Sha256Hex(std::string_view data);

}  // namespace platform
