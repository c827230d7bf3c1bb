// A font's name records as the plugin's Unicode font list gives them: their
// codes and their text, read in the encoding of each record's own codes.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fontdemo {

struct NameRecordText {
  int32_t code, platform, script, language;
  std::optional<std::string> text;  // nothing when it does not read as text
};

// In table order; throws std::runtime_error for a font that is not one of
// ATSUI's fonts.
std::vector<NameRecordText> fontNameRecords(host::Runtime& runtime, int32_t fontID);

}  // namespace fontdemo
