// A line's text split into directional runs by the Unicode bidi algorithm,
// in visual order (left to right on the page): on its own, or as a line of
// a paragraph whose levels were resolved once for all its lines.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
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

// The paragraph of the bidi algorithm in text[start, end) that holds the
// span [spanStart, spanEnd): it ends just after a paragraph separator (bidi
// class B; CR LF as one), not at the other hard breaks (LINE SEPARATOR, VT,
// FF), which end lines within it. nullopt when the span is empty or reaches
// past its paragraph.
std::optional<std::pair<size_t, size_t>> bidiParagraph(const UniChar* text, size_t start,
                                                       size_t end, size_t spanStart,
                                                       size_t spanEnd);

// The levels of text[start, end), a paragraph, resolved once; a line of it
// takes its runs from them, with its trailing whitespace at the paragraph's
// level (rules L1 and L2). The text must stay as it is while this lives.
class ParagraphBidi {
 public:
  // Null when ICU cannot analyse the text.
  static std::shared_ptr<const ParagraphBidi> analyse(const UniChar* text, size_t start, size_t end,
                                                      bool rightToLeft);
  ~ParagraphBidi();
  ParagraphBidi(const ParagraphBidi&) = delete;
  ParagraphBidi& operator=(const ParagraphBidi&) = delete;

  // Whether [start, end) lies in the paragraph, laid out in its direction.
  bool holds(size_t start, size_t end, bool rightToLeft) const {
    return start_ <= start && start <= end && end <= end_ && rightToLeft == rightToLeft_;
  }
  // The runs of the line [start, end) that the paragraph holds, in the
  // line's text as visualRuns gives them; nullopt when ICU fails.
  std::optional<std::vector<DirectionalRun>> lineRuns(size_t start, size_t end) const;

 private:
  struct Analysis;
  ParagraphBidi(size_t start, size_t end, bool rightToLeft, std::unique_ptr<Analysis> analysis);

  const size_t start_;
  const size_t end_;
  const bool rightToLeft_;
  // Null for a left-to-right paragraph that stays at level 0: each line is
  // one left-to-right run.
  const std::unique_ptr<Analysis> analysis_;
};

}  // namespace platform::atsui
