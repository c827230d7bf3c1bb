/*
 * Resolves what each style asks for beside its glyphs into plain values that drawing can use
 * without asking the style again. For a line, LineMarkStyles::read goes through the runs and calls
 * readMarkStyle once per distinct style; that answers from a cache of the calling thread or has
 * readMarks fetch the text colour, both strokes and the shadow. A cached result is used again only
 * while the style's revision is the same and the colours it was resolved from still live. Callers
 * must see read succeed before they use of().
 */
#include "atsui/drawing/mark_styles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <ApplicationServices/CGColor.h>

#include "atsui/styles/kept_style_reads.h"
#include "atsui/styles/style_colour.h"
#include "atsui/styles/style_store.h"
#include "atsui/styles/style_values.h"
#include "quartz/colours.h"

namespace platform::atsui {
namespace {

// Quartz's shadow colour when none is given.
constexpr ATSURGBAlphaColor kDefaultShadow{0, 0, 0, 1.0f / 3};

// The colour options of a style that named live colours when it was read:
// the marks read hold while these live (a colour never changes, and one that
// has gone never comes back) and the style is unchanged.
using LiveColours = std::array<CGColorRef, 3>;

// The colour of an option, or fallback while it names no live colour; a live
// one is noted in *live.
OSStatus readColour(ATSUStyle style, ATSUAttributeTag tag, const ATSURGBAlphaColor& fallback,
                    ATSURGBAlphaColor* colour, CGColorRef* live) {
  CGColorRef reference = nullptr;
  if (OSStatus status = effectiveValue(style, tag, &reference)) return status;
  const std::optional<quartz::ColourComponents> components = quartz::colourComponents(reference);
  *colour = components ? ATSURGBAlphaColor{components->red, components->green, components->blue,
                                           components->alpha}
                       : fallback;
  *live = components ? reference : nullptr;
  return noErr;
}

// The switch, the count and the colour are read separately, and the colour is resolved even for a
// stroke that is off. textColour must hold its final value before the call, as it is what an unset
// colour option falls back to.
OSStatus readStroke(ATSUStyle style, ATSUAttributeTag switchTag, ATSUAttributeTag countTag,
                    ATSUAttributeTag colourTag, const ATSURGBAlphaColor& textColour,
                    StrokeStyle* stroke, CGColorRef* liveColour) {
  Boolean on = false;
  ATSUStyleLineCountType count = kATSUStyleSingleLineCount;
  if (OSStatus status = effectiveValue(style, switchTag, &on)) return status;
  if (OSStatus status = effectiveValue(style, countTag, &count)) return status;
  stroke->on = on != 0;
  // Any count beyond one draws two lines, the most there are.
  stroke->count = count >= kATSUStyleDoubleLineCount ? 2 : 1;
  return readColour(style, colourTag, textColour, &stroke->colour, liveColour);
}

// Blur passes through a local so that only a checked radius reaches the result, while the offset
// is read in place and mended afterwards.
OSStatus readShadow(ATSUStyle style, ShadowStyle* shadow, CGColorRef* liveColour) {
  Boolean on = false;
  float blur = 0;
  if (OSStatus status = effectiveValue(style, kATSUStyleDropShadowTag, &on)) return status;
  if (OSStatus status = effectiveValue(style, kATSUStyleDropShadowBlurOptionTag, &blur)) {
    return status;
  }
  if (OSStatus status =
          effectiveValue(style, kATSUStyleDropShadowOffsetOptionTag, &shadow->offset)) {
    return status;
  }
  shadow->on = on != 0;
  // A negative or not-a-number radius blurs nothing.
  shadow->blur = std::isfinite(blur) && blur > 0 ? blur : 0;
  // Width and height are checked apart, so one bad component does not lose the other: an offset of
  // (NaN, -3) becomes (0, -3).
  if (!std::isfinite(shadow->offset.width)) shadow->offset.width = 0;
  if (!std::isfinite(shadow->offset.height)) shadow->offset.height = 0;
  return readColour(style, kATSUStyleDropShadowColorOptionTag, kDefaultShadow, &shadow->colour,
                    liveColour);
}

// The text colour comes first because both strokes take it as their fallback. Each colour option
// has its own slot in live: 0 for the underline, 1 for the strike-through, 2 for the shadow.
OSStatus readMarks(ATSUStyle style, MarkStyle* marks, LiveColours* live) {
  if (OSStatus status = styleColour(style, &marks->textColour)) return status;
  if (OSStatus status = readStroke(style, kATSUQDUnderlineTag, kATSUStyleUnderlineCountOptionTag,
                                   kATSUStyleUnderlineColorOptionTag, marks->textColour,
                                   &marks->underline, &(*live)[0])) {
    return status;
  }
  if (OSStatus status = readStroke(
          style, kATSUStyleStrikeThroughTag, kATSUStyleStrikeThroughCountOptionTag,
          kATSUStyleStrikeThroughColorOptionTag, marks->textColour, &marks->strike, &(*live)[1])) {
    return status;
  }
  return readShadow(style, &marks->shadow, &(*live)[2]);
}

struct ReadMarks {
  MarkStyle marks;
  LiveColours liveColours{};
};

// An empty slot counts as live: its colour came from a fallback, so there is no reference that
// could die.
bool coloursStillLive(const ReadMarks& read) {
  return std::all_of(read.liveColours.begin(), read.liveColours.end(), [](CGColorRef colour) {
    return colour == nullptr || quartz::isLiveColour(colour);
  });
}

}  // namespace

// *marks is written only on success. A style that is not live fails at the revision, before the
// cache is looked at.
OSStatus readMarkStyle(ATSUStyle style, MarkStyle* marks) {
  uint32_t revision = 0;
  // Taken before the values are read: if the style changes in between, the newer values are filed
  // under the older revision, which later calls no longer ask for.
  if (OSStatus status = styleRevision(style, &revision)) return status;
  thread_local KeptStyleReads<ReadMarks> kept;
  if (const ReadMarks* read = kept.find(style, revision, coloursStillLive)) {
    *marks = read->marks;
    return noErr;
  }
  ReadMarks read;
  // A failed read returns before keep, so a half-filled result is not cached.
  if (OSStatus status = readMarks(style, &read.marks, &read.liveColours)) return status;
  kept.keep(style, revision, read);
  *marks = read.marks;
  return noErr;
}

// Runs of styles A, B, A leave two entries in read_, and byRun_ points to the first, the second
// and the first again. After a failure some entries of byRun_ are still null, and of() would
// dereference them.
OSStatus LineMarkStyles::read(const ShapedLine& line) {
  byRun_.assign(line.runs.size(), nullptr);
  for (size_t index = 0; index < line.runs.size(); ++index) {
    const ATSUStyle style = line.runs[index].style;
    for (const auto& [known, marks] : read_) {
      if (known == style) byRun_[index] = &marks;
    }
    if (byRun_[index] != nullptr) continue;
    MarkStyle marks;
    if (OSStatus status = readMarkStyle(style, &marks)) return status;
    read_.emplace_back(style, marks);
    // The pointer stays good through later emplace_back calls because a deque does not move its
    // elements when it grows at the end; a vector here would leave byRun_ dangling.
    byRun_[index] = &read_.back().second;
    anyStroke_ = anyStroke_ || marks.underline.on || marks.strike.on;
    anyShadow_ = anyShadow_ || marks.shadow.on;
  }
  return noErr;
}

}  // namespace platform::atsui
