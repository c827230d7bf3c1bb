// The one table of the text encodings that this layer converts.
#pragma once

#include <cstdint>

#include "mac_charsets.h"

namespace platform::encodings::detail {

struct Encoding {
  uint32_t value;
  const char* iconvName;     // glibc's name for the character set, or nullptr
  const HighHalf* macTable;  // converted with this table instead of iconv when set
  // Bytes 0x00-0x7F are read as ASCII, also where glibc's set reads some of
  // them as other characters.
  bool asciiLowHalf = false;
};

// nullptr when the value, with its variant and format bits, is not in the table.
const Encoding* findEncoding(uint32_t textEncoding);

// UTF-7, UTF-8, UTF-16 or UTF-32 in any byte order.
bool isUnicodeForm(const Encoding& encoding);

}  // namespace platform::encodings::detail
