// Text in a single-byte Mac character set given by its high half.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mac_charsets.h"

namespace platform::encodings::detail {

std::optional<std::u32string> decodeSingleByte(const HighHalf& table, std::string_view bytes);
std::optional<std::string> encodeSingleByte(const HighHalf& table, std::u32string_view text);

}  // namespace platform::encodings::detail
