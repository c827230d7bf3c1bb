// A layout's tab stops.
#include <algorithm>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/layout_store.h"
#include "atsui/status.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

extern "C" {

// Kept in order of position; no stops (count 0) leaves tabs every 72 points.
OSStatus ATSUSetTabArray(ATSUTextLayout iTextLayout, const ATSUTab inTabs[], ItemCount inTabCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetTabArray")) return forced;
  if (!isLiveLayout(iTextLayout)) return kATSUInvalidTextLayoutErr;
  // A null array is accepted with a count of 0, which is how a caller removes the stops.
  if (inTabCount != 0 && inTabs == nullptr) return paramErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    // Working on a copy means the checks and the sort touch neither the caller's array nor the
    // layout: one bad tab type refuses the whole call and the old stops stay.
    std::vector<ATSUTab> tabs(inTabs, inTabs + inTabCount);
    for (const ATSUTab& tab : tabs) {
      if (tab.tabType >= kATSUNumberTabTypes) return kATSUInvalidAttributeValueErr;
    }
    // Stable, so stops at equal positions keep the caller's order: 144, 72 (a), 72 (b) is stored
    // as 72 (a), 72 (b), 144.
    std::stable_sort(tabs.begin(), tabs.end(), [](const ATSUTab& a, const ATSUTab& b) {
      return a.tabPosition < b.tabPosition;
    });
    return changingLayout(iTextLayout, [&](LayoutState& state) {
      state.tabs = std::move(tabs);
      return noErr;
    });
  });
}

// *outTabCount is the number of stops, which may exceed the room given.
OSStatus ATSUGetTabArray(ATSUTextLayout iTextLayout, ItemCount inMaxTabCount, ATSUTab outTabs[],
                         ItemCount* outTabCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetTabArray")) return forced;
  if (outTabCount == nullptr) return paramErr;
  return readingLayout(iTextLayout, [&](const LayoutState& state) {
    *outTabCount = state.tabs.size();
    // The count is already written here, so a null array serves to ask how much room is needed.
    if (outTabs == nullptr) return noErr;
    // With 5 stops and room for 3, the 3 with the lowest positions are copied and *outTabCount
    // still says 5.
    const size_t written = std::min<size_t>(inMaxTabCount, state.tabs.size());
    std::copy_n(state.tabs.begin(), written, outTabs);
    return noErr;
  });
}

}  // extern "C"
