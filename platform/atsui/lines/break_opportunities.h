// Where ICU lets a line end, and the characters that end a line by
// themselves or hang past its end.
#pragma once

#include <memory>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

struct UBreakIterator;

namespace platform::atsui {

// FaceCluster walks the same boundaries as Character with an iterator of its
// own: shaping, which cuts text into faces by grapheme cluster, runs while a
// Character cursor walks a line.
enum class BoundaryKind : uint8_t { LineBreak, Character, FaceCluster };

// Successive boundaries of one kind in text[start, end) (offsets of the
// whole text), from ICU. One cursor per thread and kind is reused, so
// opening one does not load ICU's rules again.
class BoundaryCursor {
 public:
  // Empty (no boundary) when ICU cannot be opened.
  BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset start,
                 UniCharArrayOffset end);
  // ICU reads the text from context (at most start) on, so that the
  // boundaries after start are those of the whole stretch: a line's
  // opportunities do not depend on where the line starts. The thread's
  // iterator keeps its walk of that stretch for the next cursor over the same
  // stretch at the same revision of the text (the layout's), since ICU finds
  // its place from the stretch's start once its walk is lost: a paragraph
  // broken line by line then costs ICU its length, not its length per line.
  BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset context,
                 UniCharArrayOffset start, UniCharArrayOffset end, uint32_t revision);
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
  // Whether a line must end at offset: a line break boundary whose ICU rule
  // status is a hard break. Moves the walk as isBoundary does.
  bool isMandatoryBreak(UniCharArrayOffset offset);

 private:
  UBreakIterator* iterator_ = nullptr;
  BoundaryKind kind_;
  UniCharArrayOffset start_;
  bool keepsText_ = false;
};

// The mandatory line breaks and tabs of text[start, end), found in one
// pass, so that the paragraph of each line is found without scanning the
// text again. A paragraph ends just after a mandatory break, where ICU's line
// breaking rules end a line whatever its width: after CR, LF, CR LF, VT, FF,
// NEL, LINE or PARAGRAPH SEPARATOR.
class TextLandmarks {
 public:
  TextLandmarks(const UniChar* text, UniCharArrayOffset start, UniCharArrayOffset end);

  // The end of the paragraph that starts at start (after it), or end.
  UniCharArrayOffset paragraphEnd(UniCharArrayOffset start) const;
  // The start of the paragraph that holds offset, or start.
  UniCharArrayOffset paragraphStart(UniCharArrayOffset offset) const;
  // Whether a tab lies in [start, end).
  bool holdsTab(UniCharArrayOffset start, UniCharArrayOffset end) const;

 private:
  UniCharArrayOffset start_;
  UniCharArrayOffset end_;
  std::vector<UniCharArrayOffset> paragraphEnds_;  // just after each mandatory break
  std::vector<UniCharArrayOffset> tabs_;
};

// Where [start, end) ends once the whitespace and breaking controls at its end,
// which hang past the line's width, are left out.
UniCharArrayOffset endWithoutHangingSpace(const UniChar* text, UniCharArrayOffset start,
                                          UniCharArrayOffset end);

}  // namespace platform::atsui
