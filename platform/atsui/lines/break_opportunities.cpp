#include "atsui/lines/break_opportunities.h"

#include <algorithm>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace platform::atsui {
namespace {

constexpr UniChar kTab = 0x0009;

bool isHardBreak(UniChar c) {
  return c == 0x000A || c == 0x000C || c == 0x000D || c == 0x2028 || c == 0x2029;
}

struct IteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// Opened once per thread and kind; a cursor borrows it for its lifetime.
UBreakIterator* threadIterator(BoundaryKind kind) {
  thread_local std::unique_ptr<UBreakIterator, IteratorCloser> line, character;
  auto& slot = kind == BoundaryKind::LineBreak ? line : character;
  if (slot == nullptr) {
    UErrorCode error = U_ZERO_ERROR;
    slot.reset(ubrk_open(kind == BoundaryKind::LineBreak ? UBRK_LINE : UBRK_CHARACTER, "", nullptr,
                         0, &error));
    if (U_FAILURE(error)) slot.reset();
  }
  return slot.get();
}

}  // namespace

BoundaryCursor::BoundaryCursor(BoundaryKind kind, const UniChar* text, UniCharArrayOffset start,
                               UniCharArrayOffset end)
    : kind_(kind), start_(start) {
  UBreakIterator* iterator = threadIterator(kind);
  if (iterator == nullptr) return;
  UErrorCode error = U_ZERO_ERROR;
  ubrk_setText(iterator, reinterpret_cast<const UChar*>(text + start),
               static_cast<int32_t>(end - start), &error);
  if (U_FAILURE(error)) return;
  ubrk_first(iterator);
  iterator_ = iterator;
}

BoundaryCursor::~BoundaryCursor() {
  // The text is the caller's: the shared iterator must not keep pointing at it.
  if (iterator_ == nullptr) return;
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

UniCharArrayOffset paragraphEnd(const UniChar* text, UniCharArrayOffset start,
                                UniCharArrayOffset end) {
  for (UniCharArrayOffset offset = start; offset < end; ++offset) {
    if (!isHardBreak(text[offset])) continue;
    if (text[offset] == 0x000D && offset + 1 < end && text[offset + 1] == 0x000A) ++offset;
    return offset + 1;
  }
  return end;
}

UniCharArrayOffset paragraphStart(const UniChar* text, UniCharArrayOffset first,
                                  UniCharArrayOffset offset) {
  while (offset > first && !isHardBreak(text[offset - 1])) --offset;
  return offset;
}

TextLandmarks::TextLandmarks(const UniChar* text, UniCharArrayOffset start, UniCharArrayOffset end)
    : start_(start), end_(end) {
  for (UniCharArrayOffset offset = start; offset < end; ++offset) {
    if (text[offset] == kTab) tabs_.push_back(offset);
    if (!isHardBreak(text[offset])) continue;
    hardBreaks_.push_back(offset);
    breakEnds_.push_back(::platform::atsui::paragraphEnd(text, offset, end));
  }
}

UniCharArrayOffset TextLandmarks::paragraphEnd(UniCharArrayOffset start) const {
  const auto next = std::lower_bound(hardBreaks_.begin(), hardBreaks_.end(), start);
  return next == hardBreaks_.end() ? end_ : breakEnds_[next - hardBreaks_.begin()];
}

UniCharArrayOffset TextLandmarks::paragraphStart(UniCharArrayOffset offset) const {
  const auto next = std::lower_bound(hardBreaks_.begin(), hardBreaks_.end(), offset);
  if (next == hardBreaks_.begin() || offset <= start_) return std::min(offset, start_);
  return std::max(*std::prev(next) + 1, start_);
}

bool TextLandmarks::holdsTab(UniCharArrayOffset start, UniCharArrayOffset end) const {
  const auto tab = std::lower_bound(tabs_.begin(), tabs_.end(), start);
  return tab != tabs_.end() && *tab < end;
}

UniCharArrayOffset endWithoutHangingSpace(const UniChar* text, UniCharArrayOffset start,
                                          UniCharArrayOffset end) {
  while (end > start) {
    const UniChar c = text[end - 1];
    const bool hangs = isHardBreak(c) || (u_isUWhiteSpace(c) &&
                                          u_getIntPropertyValue(c, UCHAR_LINE_BREAK) != U_LB_GLUE);
    if (!hangs) break;
    --end;
  }
  return end;
}

}  // namespace platform::atsui
