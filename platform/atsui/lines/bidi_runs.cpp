#include "atsui/lines/bidi_runs.h"

#include <algorithm>
#include <memory>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace platform::atsui {
namespace {

// Whether the character, in a left-to-right paragraph without right-to-left
// text, stays at level 0: left to right itself, a European number or its
// separator or terminator, a neutral, a separator, or a mark taking its
// neighbour's direction. Below U+0590 every character is one of these.
bool staysAtLevelZero(UniChar unit) {
  if (unit < 0x0590) return true;
  if (U16_IS_SURROGATE(unit)) return false;
  switch (u_charDirection(unit)) {
    case U_LEFT_TO_RIGHT:
    case U_EUROPEAN_NUMBER:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
    case U_COMMON_NUMBER_SEPARATOR:
    case U_WHITE_SPACE_NEUTRAL:
    case U_OTHER_NEUTRAL:
    case U_BLOCK_SEPARATOR:
    case U_SEGMENT_SEPARATOR:
    case U_BOUNDARY_NEUTRAL:
    case U_DIR_NON_SPACING_MARK:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::vector<DirectionalRun>> visualRuns(const UniChar* text, size_t length,
                                                      bool rightToLeftParagraph) {
  std::vector<DirectionalRun> runs;
  if (length == 0) return runs;
  // What ICU would find without being asked: one left-to-right run.
  if (!rightToLeftParagraph && std::all_of(text, text + length, staysAtLevelZero)) {
    runs.push_back({0, length, false});
    return runs;
  }
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(
      ubidi_openSized(static_cast<int32_t>(length), 0, &error), &ubidi_close);
  if (U_FAILURE(error)) return std::nullopt;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text), static_cast<int32_t>(length),
                rightToLeftParagraph ? UBIDI_RTL : UBIDI_LTR, nullptr, &error);
  const int32_t count = ubidi_countRuns(bidi.get(), &error);
  if (U_FAILURE(error)) return std::nullopt;
  runs.reserve(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    int32_t start = 0;
    int32_t runLength = 0;
    const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), index, &start, &runLength);
    runs.push_back({static_cast<size_t>(start), static_cast<size_t>(start + runLength),
                    direction == UBIDI_RTL});
  }
  return runs;
}

}  // namespace platform::atsui
