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

// Whether the character ends a paragraph of the bidi algorithm (class B).
// Among ASCII only the line feed, the carriage return and the information
// separators 1C-1E are: a paragraph's characters are read without asking
// ICU about each.
bool separatesParagraphs(UniChar unit) {
  if (unit < 0x80) return unit == '\n' || unit == '\r' || (unit >= 0x1C && unit <= 0x1E);
  return u_charDirection(unit) == U_BLOCK_SEPARATOR;
}

using BidiObject = std::unique_ptr<UBiDi, decltype(&ubidi_close)>;

BidiObject openBidi(size_t length, UErrorCode* error) {
  return BidiObject(ubidi_openSized(static_cast<int32_t>(length), 0, error), &ubidi_close);
}

// The visual runs of an analysed paragraph or line.
std::optional<std::vector<DirectionalRun>> runsOf(UBiDi* bidi) {
  UErrorCode error = U_ZERO_ERROR;
  const int32_t count = ubidi_countRuns(bidi, &error);
  if (U_FAILURE(error)) return std::nullopt;
  std::vector<DirectionalRun> runs;
  runs.reserve(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    int32_t start = 0;
    int32_t runLength = 0;
    const UBiDiDirection direction = ubidi_getVisualRun(bidi, index, &start, &runLength);
    runs.push_back({static_cast<size_t>(start), static_cast<size_t>(start + runLength),
                    direction == UBIDI_RTL});
  }
  return runs;
}

bool staysLeftToRight(const UniChar* text, size_t length, bool rightToLeftParagraph) {
  return !rightToLeftParagraph && std::all_of(text, text + length, staysAtLevelZero);
}

}  // namespace

std::optional<std::vector<DirectionalRun>> visualRuns(const UniChar* text, size_t length,
                                                      bool rightToLeftParagraph) {
  if (length == 0) return std::vector<DirectionalRun>{};
  // What ICU would find without being asked: one left-to-right run.
  if (staysLeftToRight(text, length, rightToLeftParagraph)) {
    return std::vector<DirectionalRun>{{0, length, false}};
  }
  UErrorCode error = U_ZERO_ERROR;
  BidiObject bidi = openBidi(length, &error);
  if (U_FAILURE(error)) return std::nullopt;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text), static_cast<int32_t>(length),
                rightToLeftParagraph ? UBIDI_RTL : UBIDI_LTR, nullptr, &error);
  if (U_FAILURE(error)) return std::nullopt;
  return runsOf(bidi.get());
}

// The paragraph's ICU object, and a line object to take lines with: ICU
// reads the paragraph's levels while it sets a line, and the line object is
// written, so one line is taken at a time.
struct ParagraphBidi::Analysis {
  BidiObject paragraph;
  BidiObject line;
  std::mutex mutex;
};

std::optional<std::pair<size_t, size_t>> bidiParagraph(const UniChar* text, size_t start,
                                                       size_t end, size_t spanStart,
                                                       size_t spanEnd) {
  if (spanStart >= spanEnd) return std::nullopt;
  size_t paragraphStart = spanStart;
  while (paragraphStart > start && !separatesParagraphs(text[paragraphStart - 1])) --paragraphStart;
  size_t paragraphEnd = spanStart;
  while (paragraphEnd < end && !separatesParagraphs(text[paragraphEnd])) ++paragraphEnd;
  if (paragraphEnd < end) {
    const bool crLf =
        text[paragraphEnd] == '\r' && paragraphEnd + 1 < end && text[paragraphEnd + 1] == '\n';
    paragraphEnd += crLf ? 2 : 1;
  }
  if (spanEnd > paragraphEnd) return std::nullopt;
  return std::pair{paragraphStart, paragraphEnd};
}

std::shared_ptr<const ParagraphBidi> ParagraphBidi::analyse(const UniChar* text, size_t start,
                                                            size_t end, bool rightToLeft) {
  std::unique_ptr<Analysis> analysis;
  if (!staysLeftToRight(text + start, end - start, rightToLeft)) {
    UErrorCode error = U_ZERO_ERROR;
    analysis.reset(new Analysis{openBidi(end - start, &error), openBidi(0, &error), {}});
    if (U_FAILURE(error)) return nullptr;
    ubidi_setPara(analysis->paragraph.get(), reinterpret_cast<const UChar*>(text + start),
                  static_cast<int32_t>(end - start), rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr,
                  &error);
    if (U_FAILURE(error)) return nullptr;
  }
  return std::shared_ptr<const ParagraphBidi>(
      new ParagraphBidi(start, end, rightToLeft, std::move(analysis)));
}

ParagraphBidi::ParagraphBidi(size_t start, size_t end, bool rightToLeft,
                             std::unique_ptr<Analysis> analysis)
    : start_(start), end_(end), rightToLeft_(rightToLeft), analysis_(std::move(analysis)) {}

ParagraphBidi::~ParagraphBidi() = default;

std::optional<std::vector<DirectionalRun>> ParagraphBidi::lineRuns(size_t start, size_t end) const {
  if (start == end) return std::vector<DirectionalRun>{};
  if (analysis_ == nullptr) return std::vector<DirectionalRun>{{0, end - start, false}};
  std::lock_guard<std::mutex> lock(analysis_->mutex);
  UErrorCode error = U_ZERO_ERROR;
  ubidi_setLine(analysis_->paragraph.get(), static_cast<int32_t>(start - start_),
                static_cast<int32_t>(end - start_), analysis_->line.get(), &error);
  if (U_FAILURE(error)) return std::nullopt;
  return runsOf(analysis_->line.get());
}

}  // namespace platform::atsui
