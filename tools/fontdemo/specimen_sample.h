// The text a specimen shows its font with: the font's own sample-text name
// record when it has one, else a sample in the script the font covers most,
// made only of characters the font covers.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <string>

namespace fontdemo {

struct SpecimenSample {
  std::string sentence;  // the waterfall's
  std::string letters;   // a few of its letters, for the metrics guides
  std::string source;    // "Latin", "the font's sample text", ...
};

// covered: the characters the font covers, in order.
SpecimenSample sampleFor(host::Runtime& runtime, int32_t font, const std::u32string& covered);

}  // namespace fontdemo
