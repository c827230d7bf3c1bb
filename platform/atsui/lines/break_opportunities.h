// Where ICU lets a line end, and the characters that end a line by
// themselves or hang past its end.
#pragma once

#include <memory>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

struct UBreakIterator;

namespace platform::atsui {

enum class BoundaryKind : uint8_t { LineBreak, Character };

// Successive boundaries of one kind in text[start, end) (offsets of the
// whole text), from ICU. One cursor per thread and kind is reused, so
// opening one does not load ICU's rules again.
class BoundaryCursor {
 public:
  // Empty (no boundary) when ICU cannot be opened.
  BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset start,
                 UniCharArrayOffset end);
  BoundaryCursor(const BoundaryCursor&) = delete;
  BoundaryCursor& operator=(const BoundaryCursor&) = delete;
  ~BoundaryCursor();

  bool valid() const { return iterator_ != nullptr; }
  // The next boundary after the last one given (after start at first);
  // false once end has been given.
  bool next(UniCharArrayOffset* boundary);
  // Whether offset (in [start, end]) is a boundary; the walk goes on from
  // offset, or from the boundary after it.
  bool isBoundary(UniCharArrayOffset offset);

 private:
  UBreakIterator* iterator_ = nullptr;
  BoundaryKind kind_;
  UniCharArrayOffset start_;
};

// The end of the paragraph that starts at start: just after its first hard
// break (CR, LF, CR LF, FF, LINE or PARAGRAPH SEPARATOR), or end.
UniCharArrayOffset paragraphEnd(const UniChar* text, UniCharArrayOffset start,
                                UniCharArrayOffset end);

// The start of the paragraph that holds offset: just after the last hard
// break before it, or first.
UniCharArrayOffset paragraphStart(const UniChar* text, UniCharArrayOffset first,
                                  UniCharArrayOffset offset);

// The hard breaks and tabs of text[start, end), found in one pass, so that
// the paragraph of each line is found without scanning the text again: the
// answers are those of paragraphEnd and paragraphStart over the same text.
class TextLandmarks {
 public:
  TextLandmarks(const UniChar* text, UniCharArrayOffset start, UniCharArrayOffset end);

  UniCharArrayOffset paragraphEnd(UniCharArrayOffset start) const;
  UniCharArrayOffset paragraphStart(UniCharArrayOffset offset) const;
  // Whether a tab lies in [start, end).
  bool holdsTab(UniCharArrayOffset start, UniCharArrayOffset end) const;

 private:
  UniCharArrayOffset start_;
  UniCharArrayOffset end_;
  std::vector<UniCharArrayOffset> hardBreaks_;  // each hard break character
  std::vector<UniCharArrayOffset> breakEnds_;   // where the paragraph it ends ends
  std::vector<UniCharArrayOffset> tabs_;
};

// Where [start, end) ends once the whitespace and hard breaks at its end,
// which hang past the line's width, are left out.
UniCharArrayOffset endWithoutHangingSpace(const UniChar* text, UniCharArrayOffset start,
                                          UniCharArrayOffset end);

}  // namespace platform::atsui
