#include "atsui/layouts/layout_store.h"

#include <atomic>

#include <ApplicationServices/ATSErrors.h>

#include "ats/handle_store.h"
#include "atsui/layouts/control_table.h"
#include "atsui/status.h"
#include "atsui/styles/style_store.h"
#include "framework/allocation_failures.h"

namespace platform::atsui {
namespace {

using Store = ats::HandleStore<ATSUTextLayout, LayoutState>;

Store& store() {
  // Never destroyed: layouts may be disposed by other static destructors.
  static Store* const layouts = new Store(ats::handle_ranges::kLayouts, "ATSUTextLayout");
  return *layouts;
}

// Revisions are drawn from one count for every layout, so that a revision
// names one state of one layout's text: what is kept of a text outside its
// layout (ICU's walk of a paragraph) cannot be taken for another layout's
// text that came to lie at the same address. Each thread takes them from a
// block of its own, so that threads changing their own layouts do not write
// the count every time. Revisions are only ever told apart, never ordered.
uint32_t freshRevision() {
  constexpr uint32_t kBlock = 1024;
  static std::atomic<uint32_t> blocks{0};
  thread_local uint32_t next = 0, end = 0;
  if (next == end) {
    next = blocks.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;
    end = next + kBlock;
  }
  return next++;
}

void holdNamedColours(LayoutState& state) {
  state.colours.holdOnly(namedColours(state));
}

// After a change of the line inputs: the colours their controls name held,
// a new revision, and views of the layout made afresh when next asked for.
// The colours are held after a refused change too: a change may be refused
// half-way.
void afterChange(LayoutState& state, OSStatus status) {
  holdNamedColours(state);
  if (status != noErr) return;
  state.revision = freshRevision();
  state.inputsView.reset();
  state.softBreaksView.reset();
}

}  // namespace

OSStatus createLayout(LayoutState state, ATSUTextLayout* layout) {
  return statusOrMemFull([&] {
    holdNamedColours(state);
    state.revision = freshRevision();
    *layout = store().add(std::move(state));
    return okOr(*layout != nullptr, memFullErr);
  });
}

bool disposeLayout(ATSUTextLayout layout) {
  return store().remove(layout).has_value();
}

bool isLiveLayout(ATSUTextLayout layout) {
  return store().contains(layout);
}

bool readLayout(ATSUTextLayout layout, const std::function<void(const LayoutState&)>& read) {
  return store().read(layout, read);
}

OSStatus readingLayout(ATSUTextLayout layout,
                       const std::function<OSStatus(const LayoutState&)>& read) {
  return store().readStatus(layout, kATSUInvalidTextLayoutErr, read);
}

OSStatus changingLayout(ATSUTextLayout layout,
                        const std::function<OSStatus(LayoutState&)>& change) {
  return store().changeStatus(layout, kATSUInvalidTextLayoutErr, [&](LayoutState& state) {
    const OSStatus status = change(state);
    afterChange(state, status);
    return status;
  });
}

OSStatus changingLayoutFrom(
    ATSUTextLayout source, ATSUTextLayout destination,
    const std::function<OSStatus(const LineInputs& source, LineInputs& destination)>& change) {
  return store().changeBothStatus(source, destination, kATSUInvalidTextLayoutErr,
                                  [&](LayoutState& from, LayoutState& to) {
                                    const OSStatus status = change(from, to);
                                    afterChange(to, status);
                                    return status;
                                  });
}

OSStatus changingMarks(ATSUTextLayout layout,
                       const std::function<OSStatus(const LineInputs&, LayoutMarks&)>& change) {
  return store().changeStatus(layout, kATSUInvalidTextLayoutErr, [&](LayoutState& state) {
    const OSStatus status = change(state, state);
    state.softBreaksView.reset();
    return status;
  });
}

OSStatus viewLayout(ATSUTextLayout layout, LayoutView* view, WithSoftBreaks softBreaks) {
  const bool withBreaks = softBreaks == WithSoftBreaks::Yes;
  const auto take = [&](const LayoutState& state) {
    *view = LayoutView{layout, state.inputsView, state.lines.get(),
                       withBreaks ? state.softBreaksView : nullptr};
  };
  bool fresh = false;
  const bool live = store().read(layout, [&](const LayoutState& state) {
    fresh = state.inputsView != nullptr && (!withBreaks || state.softBreaksView != nullptr);
    if (fresh) take(state);
  });
  if (!live) return kATSUInvalidTextLayoutErr;
  if (fresh) return noErr;
  // The first view since the layout changed: made once, for every call
  // until the next change.
  return store().changeStatus(layout, kATSUInvalidTextLayoutErr, [&](LayoutState& state) {
    if (state.inputsView == nullptr) {
      state.inputsView = std::make_shared<const LineInputs>(static_cast<const LineInputs&>(state));
    }
    if (withBreaks && state.softBreaksView == nullptr) {
      state.softBreaksView = std::make_shared<const SoftBreaks>(state.softBreaks);
    }
    take(state);
    return noErr;
  });
}

// For an unknown handle the callback never runs, so copy stays empty. The text is copied as a
// pointer only: the caller's buffer must still be there when the snapshot is used.
std::optional<LayoutState> snapshotLayout(ATSUTextLayout layout) {
  std::optional<LayoutState> copy;
  readLayout(layout, [&](const LayoutState& state) { copy = state; });
  return copy;
}

// Stops at the first style that is no longer live; a layout without runs passes.
OSStatus checkRunStyles(const LineInputs& state) {
  for (const StyleRun& run : state.runs) {
    if (!isLiveStyle(run.style)) return kATSUInvalidStyleErr;
  }
  return noErr;
}

}  // namespace platform::atsui
