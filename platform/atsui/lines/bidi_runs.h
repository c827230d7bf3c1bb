// A line's text split into directional runs by the Unicode bidi algorithm,
// in visual order (left to right on the page).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <MacTypes.h>

namespace platform::atsui {

struct DirectionalRun {
  size_t start;  // in the line's text
  size_t end;
  bool rightToLeft;
};

// nullopt when ICU cannot analyse the text.
std::optional<std::vector<DirectionalRun>> visualRuns(const UniChar* text, size_t length,
                                                      bool rightToLeftParagraph);

}  // namespace platform::atsui
