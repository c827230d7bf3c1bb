// Character sets of the single-byte Mac encodings that glibc's iconv lacks or
// maps differently from the Mac. Bytes 0x00-0x7F are ASCII in all of them.
#pragma once

#include <array>

namespace platform::encodings::detail {

// The code points of bytes 0x80-0xFF; 0 where a byte stands for no character.
using HighHalf = std::array<char32_t, 128>;

extern const HighHalf kMacRoman;              // euro sign at 0xDB, the Mac OS X default
extern const HighHalf kMacRomanCurrencySign;  // currency sign at 0xDB, before Mac OS 8.5
extern const HighHalf kMacIcelandic;
extern const HighHalf kMacTurkish;
extern const HighHalf kMacCroatian;              // euro sign at 0xDB
extern const HighHalf kMacCroatianCurrencySign;  // currency sign at 0xDB, before Mac OS 8.5
extern const HighHalf kMacRomanian;              // euro sign at 0xDB
extern const HighHalf kMacRomanianCurrencySign;  // currency sign at 0xDB, before Mac OS 8.5
extern const HighHalf kMacGreek;        // euro sign at 0x9C, soft hyphen at 0xFF: Mac OS 9.2.2 on
extern const HighHalf kMacGreekNoEuro;  // soft hyphen at 0x9C, 0xFF undefined
extern const HighHalf kMacCyrillic;     // the euro layout, Mac OS X's default variant

}  // namespace platform::encodings::detail
