#include "atsui/lines/break_opportunities.h"

#include <algorithm>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace platform::atsui {
namespace {

constexpr UniChar kTab = 0x0009;

// A character that Unicode line breaking may end a line after by itself
// (classes BK, CR, LF and NL); whether it does there is ICU's rule status.
bool mayForceBreak(UniChar c) {
  // Of Latin-1, only the controls LF to CR and NEL are of these classes.
  if (c > 0x0D && c < 0x100 && c != 0x85) return false;
  switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_MANDATORY_BREAK:
    case U_LB_CARRIAGE_RETURN:
    case U_LB_LINE_FEED:
    case U_LB_NEXT_LINE:
      return true;
    default:
      return false;
  }
}

// Whether the character hangs past the end of a line: a forced break, or
// white space that does not glue its neighbours. Of ASCII, only the tab to
// the carriage return and the space are such white space.
bool hangsAtLineEnd(UniChar c) {
  if (mayForceBreak(c)) return true;
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return u_isUWhiteSpace(c) && u_getIntPropertyValue(c, UCHAR_LINE_BREAK) != U_LB_GLUE;
}

struct IteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// The stretch of text a thread's iterator of one kind was left holding by a
// cursor that keeps it (see BoundaryCursor).
struct HeldStretch {
  const UniChar* text = nullptr;
  UniCharArrayOffset context = 0;
  UniCharArrayOffset end = 0;
  uint32_t revision = 0;

  bool operator==(const HeldStretch& other) const {
    return text == other.text && context == other.context && end == other.end &&
           revision == other.revision;
  }
};

struct ThreadIterator {
  std::unique_ptr<UBreakIterator, IteratorCloser> iterator;
  HeldStretch held;  // text null: holds nothing
};

// Opened once per thread and kind; a cursor borrows it for its lifetime.
ThreadIterator* threadIterator(BoundaryKind kind) {
  thread_local ThreadIterator iterators[3];
  ThreadIterator& slot = iterators[static_cast<size_t>(kind)];
  if (slot.iterator == nullptr) {
    UErrorCode error = U_ZERO_ERROR;
    slot.iterator.reset(ubrk_open(kind == BoundaryKind::LineBreak ? UBRK_LINE : UBRK_CHARACTER, "",
                                  nullptr, 0, &error));
    if (U_FAILURE(error)) return nullptr;
  }
  return &slot;
}

}  // namespace

BoundaryCursor::BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset start,
                               UniCharArrayOffset end)
    : kind_(kind), start_(start) {
  ThreadIterator* slot = threadIterator(kind);
  if (slot == nullptr) return;
  slot->held = HeldStretch{};
  UErrorCode error = U_ZERO_ERROR;
  ubrk_setText(slot->iterator.get(), reinterpret_cast<const UChar*>(text + start),
               static_cast<int32_t>(end - start), &error);
  if (U_FAILURE(error)) return;
  ubrk_first(slot->iterator.get());
  iterator_ = slot->iterator.get();
}

BoundaryCursor::BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset context,
                               UniCharArrayOffset start, UniCharArrayOffset end, uint32_t revision)
    : kind_(kind), start_(context), keepsText_(true) {
  ThreadIterator* slot = threadIterator(kind);
  if (slot == nullptr) return;
  const HeldStretch stretch{text, context, end, revision};
  UBreakIterator* iterator = slot->iterator.get();
  if (!(slot->held == stretch)) {
    slot->held = HeldStretch{};
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text + context),
                 static_cast<int32_t>(end - context), &error);
    if (U_FAILURE(error)) return;
    slot->held = stretch;
  }
  // The walk stands at the last boundary up to start, so that the first
  // boundary given is the first after start.
  if (start == context) {
    ubrk_first(iterator);
  } else if (ubrk_following(iterator, static_cast<int32_t>(start - context)) == UBRK_DONE) {
    ubrk_last(iterator);
  } else {
    ubrk_previous(iterator);
  }
  iterator_ = iterator;
}

BoundaryCursor::~BoundaryCursor() {
  // The text is the caller's: the shared iterator must not keep pointing at
  // it, unless it is kept for the same stretch at the same revision, which
  // is read again only by a cursor over that text.
  if (iterator_ == nullptr || keepsText_) return;
  UErrorCode error = U_ZERO_ERROR;
  ubrk_setText(iterator_, nullptr, 0, &error);
}

bool BoundaryCursor::next(UniCharArrayOffset* boundary) {
  if (iterator_ == nullptr) return false;
  const int32_t found = ubrk_next(iterator_);
  if (found == UBRK_DONE) return false;
  *boundary = start_ + static_cast<UniCharArrayOffset>(found);
  return true;
}

bool BoundaryCursor::isBoundary(UniCharArrayOffset offset) {
  if (iterator_ == nullptr) return false;
  return ubrk_isBoundary(iterator_, static_cast<int32_t>(offset - start_)) != 0;
}

bool BoundaryCursor::isMandatoryBreak(UniCharArrayOffset offset) {
  if (kind_ != BoundaryKind::LineBreak || !isBoundary(offset)) return false;
  // The status belongs to the boundary the iterator stands on, which is offset only once
  // isBoundary has found it there.
  const int32_t status = ubrk_getRuleStatus(iterator_);
  return status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT;
}

TextLandmarks::TextLandmarks(const UniChar* text, UniCharArrayOffset start, UniCharArrayOffset end)
    : start_(start), end_(end) {
  BoundaryCursor lines(BoundaryKind::LineBreak, text, start, end);
  // Offsets go up, so both lists come out sorted, as the binary searches need. For a, CR, LF, b
  // from 0, offset 2 is no boundary and 3 is a hard break, so paragraphEnds_ holds just 3.
  for (UniCharArrayOffset offset = start; offset < end; ++offset) {
    if (text[offset] == kTab) tabs_.push_back(offset);
    // Only after these can a break be mandatory; ICU says whether it is (not
    // between CR and LF, for one).
    if (mayForceBreak(text[offset]) && lines.isMandatoryBreak(offset + 1)) {
      paragraphEnds_.push_back(offset + 1);
    }
  }
}

UniCharArrayOffset TextLandmarks::paragraphEnd(UniCharArrayOffset start) const {
  // Strictly after start: with ends 3 and 8, a paragraph starting at 3 ends at 8, not at 3 itself.
  const auto next = std::upper_bound(paragraphEnds_.begin(), paragraphEnds_.end(), start);
  return next == paragraphEnds_.end() ? end_ : *next;
}

UniCharArrayOffset TextLandmarks::paragraphStart(UniCharArrayOffset offset) const {
  if (offset <= start_) return std::min(offset, start_);
  // An offset equal to an end belongs to the paragraph starting there: with ends 3 and 8, 3 gives
  // 3, while 2 gives start_.
  const auto next = std::upper_bound(paragraphEnds_.begin(), paragraphEnds_.end(), offset);
  return next == paragraphEnds_.begin() ? start_ : *std::prev(next);
}

bool TextLandmarks::holdsTab(UniCharArrayOffset start, UniCharArrayOffset end) const {
  const auto tab = std::lower_bound(tabs_.begin(), tabs_.end(), start);
  return tab != tabs_.end() && *tab < end;
}

UniCharArrayOffset endWithoutHangingSpace(const UniChar* text, UniCharArrayOffset start,
                                          UniCharArrayOffset end) {
  while (end > start) {
    if (!hangsAtLineEnd(text[end - 1])) break;
    --end;
  }
  return end;
}

}  // namespace platform::atsui
