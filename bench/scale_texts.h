// The texts the scaling benchmark lays out: real prose (the GPL-3 text, its
// lines joined into one paragraph) repeated to a length, and the same prose
// with words of other scripts mixed in.
#pragma once

#include <string>

namespace bench::scale {

// The license text Debian ships with every system.
inline const char* const kProseFile = "/usr/share/common-licenses/GPL-3";

// The prose as one paragraph (every run of whitespace one space) repeated to
// length UTF-16 units; empty when the file cannot be read.
std::u16string prose(size_t length);

enum class Mix {
  Devanagari,    // a Hindi word after every eighth Latin word
  HebrewArabic,  // a Hebrew or an Arabic word, in turn, after every eighth
};

// The prose with words of mix inserted, cut to length UTF-16 units (never
// inside a surrogate pair: every inserted word is in the BMP).
std::u16string mixedProse(Mix mix, size_t length);

// Hindi words alone (those mixed in above, in turn), cut to length.
std::u16string devanagariProse(size_t length);

// ASCII text as host strings carry it (UTF-8), and back from UTF-16.
std::string toUtf8(const std::u16string& text);

}  // namespace bench::scale
