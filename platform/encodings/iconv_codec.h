// Text through glibc's iconv, whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::encodings::detail {

std::optional<std::u32string> decodeWithIconv(const char* name, std::string_view bytes);
std::optional<std::string> encodeWithIconv(const char* name, std::u32string_view text);

}  // namespace platform::encodings::detail
