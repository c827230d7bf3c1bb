// The process's ATSUI text layouts behind their handles: numbers from the
// layouts' own range, looked up on every use and never handed out again, so a
// stale or forged ATSUTextLayout is recognised instead of reaching another
// layout. A layout holds style handles, not styles: every use of a style goes
// back through the style store, so a disposed style is found out, not read.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/held_colours.h"
#include "atsui/published_tags.h"

namespace platform::atsui {

struct StyleRun {
  UniCharArrayOffset start;
  UniCharCount length;
  ATSUStyle style;
};

// Controls that are set, by tag; unset ones read as their defaults.
using ControlMap = std::map<ATSUAttributeTag, AttributeBytes>;

// What a layout's lines are laid out from: all that shaping, breaking,
// measuring and drawing a line read.
struct LineInputs {
  // The caller's buffer; the layout never frees or copies it.
  ConstUniCharArrayPtr text = nullptr;
  UniCharArrayOffset offset = 0;
  UniCharCount length = 0;
  UniCharCount totalLength = 0;
  // In order, without gaps, covering [offset, offset + length) once any run
  // is assigned.
  std::vector<StyleRun> runs;
  ControlMap layoutControls;
  // By the offset of the line's first character.
  std::map<UniCharArrayOffset, ControlMap> lineControls;
  std::vector<ATSUTab> tabs;  // sorted by position
  bool transientFontMatching = false;
  // Counts every change of what lines are laid out from (text, runs,
  // controls, tabs, cache clears), so a line cache can tell it is stale.
  // Soft breaks are not among them: lines are cached by their ranges.
  uint32_t revision = 0;

  UniCharArrayOffset end() const { return offset + length; }
};

// A layout: its line inputs, and what lines never read.
struct LayoutState : LineInputs {
  std::set<UniCharArrayOffset> softBreaks;
  URefCon refCon = 0;
  ATSUHighlightMethod highlightMethod = kInvertHighlighting;
  ATSUUnhighlightData unhighlightData{};
  // The colours the controls name, held while they do; the store keeps them
  // in step with the controls after every change.
  HeldColours colours;
};

// A new layout, into *layout; memFullErr when no handle or memory is left.
OSStatus createLayout(LayoutState state, ATSUTextLayout* layout);

// False for an unknown handle.
bool disposeLayout(ATSUTextLayout layout);

bool isLiveLayout(ATSUTextLayout layout);

// Runs change on the layout with the store's lock held alone, or read with it
// shared (readers of layouts never wait for each other). Neither may call out
// of the platform nor into the layout store; the style store may be used.
// False (nothing run) for an unknown handle.
bool withLayout(ATSUTextLayout layout, const std::function<void(LayoutState&)>& change);
bool readLayout(ATSUTextLayout layout, const std::function<void(const LayoutState&)>& read);

// Both layouts under one lock (they may be the same layout).
bool withLayouts(ATSUTextLayout first, ATSUTextLayout second,
                 const std::function<void(LayoutState& first, LayoutState& second)>& change);

// The status of read or change run as above, or kATSUInvalidTextLayoutErr
// (nothing run) for an unknown handle.
OSStatus readingLayout(ATSUTextLayout layout,
                       const std::function<OSStatus(const LayoutState&)>& read);
OSStatus changingLayout(ATSUTextLayout layout, const std::function<OSStatus(LayoutState&)>& change);
OSStatus changingLayouts(
    ATSUTextLayout first, ATSUTextLayout second,
    const std::function<OSStatus(LayoutState& first, LayoutState& second)>& change);

// A copy of the layout's state; nullopt for an unknown handle.
std::optional<LayoutState> snapshotLayout(ATSUTextLayout layout);

// The layout's line inputs alone: cheaper to take once a text has many
// soft breaks. A published call takes them once and passes them down.
std::optional<LineInputs> snapshotForLines(ATSUTextLayout layout);

// noErr when every run's style is still live, else kATSUInvalidStyleErr:
// the check each piece of layout work makes before it uses the styles.
OSStatus checkRunStyles(const LineInputs& state);

}  // namespace platform::atsui
