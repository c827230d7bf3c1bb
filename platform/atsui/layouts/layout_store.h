// The process's ATSUI text layouts behind their handles: numbers from the
// layouts' own range, looked up on every use and never handed out again, so a
// stale or forged ATSUTextLayout is recognised instead of reaching another
// layout. A layout holds style handles, not styles: every use of a style goes
// back through the style store, so a disposed style is found out, not read.
//
// A published call that lays out lines takes one view of its layout first
// and passes it down: the line inputs as they are at that moment (shared,
// not copied, until the layout next changes) and the layout's own store of
// lines. Every change of the line inputs moves the layout's revision on
// here, so nothing kept from an earlier revision is taken for a later one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
  // Moved on by the store with every change of what lines are laid out from
  // (text, runs, controls, tabs, cache clears), so kept lines can tell they
  // are stale. Soft breaks are not among them: lines are kept by their
  // ranges.
  uint32_t revision = 0;

  UniCharArrayOffset end() const { return offset + length; }
};

using SoftBreaks = std::set<UniCharArrayOffset>;

// What a layout keeps that lines never read.
struct LayoutMarks {
  SoftBreaks softBreaks;
  URefCon refCon = 0;
  ATSUHighlightMethod highlightMethod = kInvertHighlighting;
  ATSUUnhighlightData unhighlightData{};
};

// What a layout keeps of its lines between calls (lines/line_cache.h).
class LineStore;

// A layout's own line store: made with the layout, dropped with it, and
// never shared with a copy of it (which starts with none kept).
class OwnLineStore {
 public:
  OwnLineStore();
  OwnLineStore(const OwnLineStore&);
  OwnLineStore& operator=(const OwnLineStore&);
  OwnLineStore(OwnLineStore&&) noexcept = default;
  OwnLineStore& operator=(OwnLineStore&&) noexcept = default;
  ~OwnLineStore();

  const std::shared_ptr<LineStore>& get() const { return store_; }

 private:
  std::shared_ptr<LineStore> store_;
};

// A layout: its line inputs, what lines never read, and what it keeps of
// them. The views handed out are kept until the next change.
struct LayoutState : LineInputs, LayoutMarks {
  // The colours the controls name, held while they do; the store keeps them
  // in step with the controls after every change.
  HeldColours colours;
  OwnLineStore lines;
  std::shared_ptr<const LineInputs> inputsView;
  std::shared_ptr<const SoftBreaks> softBreaksView;
};

// One view of a layout for the length of a published call.
struct LayoutView {
  ATSUTextLayout layout = nullptr;
  std::shared_ptr<const LineInputs> inputs;
  std::shared_ptr<LineStore> lines;
  // Only for a view taken with them.
  std::shared_ptr<const SoftBreaks> softBreaks;

  const LineInputs& state() const { return *inputs; }
};

// A new layout, into *layout; memFullErr when no handle or memory is left.
OSStatus createLayout(LayoutState state, ATSUTextLayout* layout);

// False for an unknown handle.
bool disposeLayout(ATSUTextLayout layout);

bool isLiveLayout(ATSUTextLayout layout);

// Runs read on the layout with its own lock shared (readers of a layout
// never wait for each other, nor those of different layouts for anything),
// or a change with it held alone. None may call
// out of the platform nor into the layout store; the style store may be used.
// False (nothing run) for an unknown handle.
bool readLayout(ATSUTextLayout layout, const std::function<void(const LayoutState&)>& read);

// The status of read or change run as above, or kATSUInvalidTextLayoutErr
// (nothing run) for an unknown handle.
OSStatus readingLayout(ATSUTextLayout layout,
                       const std::function<OSStatus(const LayoutState&)>& read);

// A change of what the layout's lines are laid out from (and perhaps of its
// marks): when it succeeds (noErr), the layout's revision moves on.
OSStatus changingLayout(ATSUTextLayout layout, const std::function<OSStatus(LayoutState&)>& change);

// A change of the destination's line inputs from the source's, under one
// lock (they may be the same layout); the destination's revision moves on
// when it succeeds.
OSStatus changingLayoutFrom(
    ATSUTextLayout source, ATSUTextLayout destination,
    const std::function<OSStatus(const LineInputs& source, LineInputs& destination)>& change);

// A change of what lines never read: the revision stays.
OSStatus changingMarks(ATSUTextLayout layout,
                       const std::function<OSStatus(const LineInputs&, LayoutMarks&)>& change);

// The layout's view into *view, with its soft breaks when asked;
// kATSUInvalidTextLayoutErr for an unknown handle.
enum class WithSoftBreaks { No, Yes };
OSStatus viewLayout(ATSUTextLayout layout, LayoutView* view,
                    WithSoftBreaks softBreaks = WithSoftBreaks::No);

// A copy of the layout's state (with no lines kept); nullopt for an unknown
// handle.
std::optional<LayoutState> snapshotLayout(ATSUTextLayout layout);

// noErr when every run's style is still live, else kATSUInvalidStyleErr:
// the check each piece of layout work makes before it uses the styles.
OSStatus checkRunStyles(const LineInputs& state);

}  // namespace platform::atsui
