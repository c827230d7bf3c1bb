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

#include "atsui/styles/attribute_table.h"

namespace platform::atsui {

struct StyleRun {
  UniCharArrayOffset start;
  UniCharCount length;
  ATSUStyle style;
};

// Controls that are set, by tag; unset ones read as their defaults.
using ControlMap = std::map<ATSUAttributeTag, AttributeBytes>;

// A new field is copied by snapshotForLines too, unless lines never read it.
struct LayoutState {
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
  std::set<UniCharArrayOffset> softBreaks;
  URefCon refCon = 0;
  bool transientFontMatching = false;
  ATSUHighlightMethod highlightMethod = kInvertHighlighting;
  ATSUUnhighlightData unhighlightData{};
  // Counts every change of what lines are laid out from (text, runs,
  // controls, tabs, cache clears), so a line cache can tell it is stale.
  // Soft breaks are not among them: lines are cached by their ranges.
  uint32_t revision = 0;

  UniCharArrayOffset end() const { return offset + length; }
};

// A new layout; null when no handle or memory is left.
ATSUTextLayout createLayout(LayoutState state);

// False for an unknown handle.
bool disposeLayout(ATSUTextLayout layout);

bool isLiveLayout(ATSUTextLayout layout);

// Runs change (or read) on the layout under the store's lock, which must not
// call out of the platform nor into the layout store; the style store may be
// used. False (nothing run) for an unknown handle.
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

// The same without the soft breaks, which shaping and breaking a line do not
// read: cheaper to take once a text has many lines.
std::optional<LayoutState> snapshotForLines(ATSUTextLayout layout);

// noErr when every run's style is still live, else kATSUInvalidStyleErr:
// the check each piece of layout work makes before it uses the styles.
OSStatus checkRunStyles(const LayoutState& state);

}  // namespace platform::atsui
