// The one table of the text encodings that this layer converts.
#pragma once

#include <cstdint>

#include "mac_charsets.h"

namespace platform::encodings::detail {

struct Encoding {
  uint32_t value;
  const char* iconvName;     // glibc's name for the character set, or nullptr
  const HighHalf* macTable;  // converted with this table instead of iconv when set
};

// nullptr when the value, with its variant and format bits, is not in the table.
const Encoding* findEncoding(uint32_t textEncoding);

}  // namespace platform::encodings::detail
