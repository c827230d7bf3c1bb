/*
 * Runs ICU's bidi algorithm over one line and lists its directional runs from left to right, with
 * offsets counted from the text passed in.
 */
#include "atsui/lines/bidi_runs.h"

#include <memory>

#include <unicode/ubidi.h>

namespace platform::atsui {

std::optional<std::vector<DirectionalRun>> visualRuns(const UniChar* text, size_t length,
                                                      bool rightToLeftParagraph) {
  std::vector<DirectionalRun> runs;
  if (length == 0) return runs;
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(
      ubidi_openSized(static_cast<int32_t>(length), 0, &error), &ubidi_close);
  if (U_FAILURE(error)) return std::nullopt;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text), static_cast<int32_t>(length),
                rightToLeftParagraph ? UBIDI_RTL : UBIDI_LTR, nullptr, &error);
  // ICU calls do nothing once error holds a failure, so the check below covers ubidi_setPara too.
  // Counting comes before ubidi_getVisualRun because it works out the runs and reports failure.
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
