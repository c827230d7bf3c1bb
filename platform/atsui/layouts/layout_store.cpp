#include "atsui/layouts/layout_store.h"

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

void holdNamedColours(LayoutState& state) {
  state.colours.holdOnly(namedColours(state));
}

}  // namespace

OSStatus createLayout(LayoutState state, ATSUTextLayout* layout) {
  return statusOrMemFull([&] {
    holdNamedColours(state);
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

bool withLayout(ATSUTextLayout layout, const std::function<void(LayoutState&)>& change) {
  return store().change(layout, [&](LayoutState& state) {
    change(state);
    holdNamedColours(state);
  });
}

bool readLayout(ATSUTextLayout layout, const std::function<void(const LayoutState&)>& read) {
  return store().read(layout, read);
}

bool withLayouts(ATSUTextLayout first, ATSUTextLayout second,
                 const std::function<void(LayoutState& first, LayoutState& second)>& change) {
  return store().changeBoth(first, second, [&](LayoutState& one, LayoutState& other) {
    change(one, other);
    holdNamedColours(one);
    holdNamedColours(other);
  });
}

OSStatus readingLayout(ATSUTextLayout layout,
                       const std::function<OSStatus(const LayoutState&)>& read) {
  return store().readStatus(layout, kATSUInvalidTextLayoutErr, read);
}

OSStatus changingLayout(ATSUTextLayout layout,
                        const std::function<OSStatus(LayoutState&)>& change) {
  OSStatus status = noErr;
  const bool live = withLayout(layout, [&](LayoutState& state) { status = change(state); });
  return live ? status : kATSUInvalidTextLayoutErr;
}

OSStatus changingLayouts(
    ATSUTextLayout first, ATSUTextLayout second,
    const std::function<OSStatus(LayoutState& first, LayoutState& second)>& change) {
  OSStatus status = noErr;
  const bool live = withLayouts(
      first, second, [&](LayoutState& one, LayoutState& other) { status = change(one, other); });
  return live ? status : kATSUInvalidTextLayoutErr;
}

std::optional<LayoutState> snapshotLayout(ATSUTextLayout layout) {
  std::optional<LayoutState> copy;
  readLayout(layout, [&](const LayoutState& state) { copy = state; });
  return copy;
}

std::optional<LineInputs> snapshotForLines(ATSUTextLayout layout) {
  std::optional<LineInputs> copy;
  readLayout(layout, [&](const LayoutState& state) { copy = state; });
  return copy;
}

OSStatus checkRunStyles(const LineInputs& state) {
  for (const StyleRun& run : state.runs) {
    if (!isLiveStyle(run.style)) return kATSUInvalidStyleErr;
  }
  return noErr;
}

}  // namespace platform::atsui
