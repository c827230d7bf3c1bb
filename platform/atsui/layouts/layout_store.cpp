#include "atsui/layouts/layout_store.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include <ApplicationServices/ATSErrors.h>

#include "ats/handle_space.h"
#include "atsui/styles/style_store.h"
#include "framework/live_objects.h"

namespace platform::atsui {
namespace {

// After the styles' range, apart from every other kind.
constexpr uint32_t kLayoutFirst = 0x74000000, kLayoutLast = 0x77FFFFFF;

class Store {
 public:
  static Store& instance() {
    // Never destroyed: layouts may be disposed by other static destructors.
    static Store* const store = new Store;
    return *store;
  }

  ATSUTextLayout add(LayoutState state) {
    const uint32_t number = numbers_.allocate();
    if (number == 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    layouts_[number] = std::move(state);
    live_.fetch_add(1, std::memory_order_relaxed);
    return toHandle(number);
  }

  bool remove(ATSUTextLayout layout) {
    LayoutState dying;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = layouts_.find(toNumber(layout));
      if (found == layouts_.end()) return false;
      dying = std::move(found->second);
      layouts_.erase(found);
    }
    live_.fetch_sub(1, std::memory_order_relaxed);
    return true;
  }

  bool with(ATSUTextLayout layout, const std::function<void(LayoutState&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    LayoutState* state = findLocked(layout);
    if (state == nullptr) return false;
    change(*state);
    return true;
  }

  bool withBoth(ATSUTextLayout first, ATSUTextLayout second,
                const std::function<void(LayoutState&, LayoutState&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    LayoutState* firstState = findLocked(first);
    LayoutState* secondState = findLocked(second);
    if (firstState == nullptr || secondState == nullptr) return false;
    change(*firstState, *secondState);
    return true;
  }

 private:
  static uint32_t toNumber(ATSUTextLayout layout) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(layout));
  }
  static ATSUTextLayout toHandle(uint32_t number) {
    return reinterpret_cast<ATSUTextLayout>(static_cast<uintptr_t>(number));
  }

  LayoutState* findLocked(ATSUTextLayout layout) {
    auto found = layouts_.find(toNumber(layout));
    return found == layouts_.end() ? nullptr : &found->second;
  }

  std::mutex mutex_;
  std::unordered_map<uint32_t, LayoutState> layouts_;
  ats::HandleSpace numbers_{kLayoutFirst, kLayoutLast};
  std::atomic<uint32_t>& live_ = liveObjectCounter("ATSUTextLayout");
};

}  // namespace

ATSUTextLayout createLayout(LayoutState state) {
  try {
    return Store::instance().add(std::move(state));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool disposeLayout(ATSUTextLayout layout) {
  return Store::instance().remove(layout);
}

bool isLiveLayout(ATSUTextLayout layout) {
  return Store::instance().with(layout, [](LayoutState&) {});
}

bool withLayout(ATSUTextLayout layout, const std::function<void(LayoutState&)>& change) {
  return Store::instance().with(layout, change);
}

bool readLayout(ATSUTextLayout layout, const std::function<void(const LayoutState&)>& read) {
  return Store::instance().with(layout, [&](LayoutState& state) { read(state); });
}

bool withLayouts(ATSUTextLayout first, ATSUTextLayout second,
                 const std::function<void(LayoutState& first, LayoutState& second)>& change) {
  return Store::instance().withBoth(first, second, change);
}

std::optional<LayoutState> snapshotLayout(ATSUTextLayout layout) {
  std::optional<LayoutState> copy;
  readLayout(layout, [&](const LayoutState& state) { copy = state; });
  return copy;
}

std::optional<LayoutState> snapshotForLines(ATSUTextLayout layout) {
  std::optional<LayoutState> copy;
  readLayout(layout, [&](const LayoutState& state) {
    copy.emplace();
    copy->text = state.text;
    copy->offset = state.offset;
    copy->length = state.length;
    copy->totalLength = state.totalLength;
    copy->runs = state.runs;
    copy->layoutControls = state.layoutControls;
    copy->lineControls = state.lineControls;
    copy->tabs = state.tabs;
    copy->refCon = state.refCon;
    copy->transientFontMatching = state.transientFontMatching;
    copy->highlightMethod = state.highlightMethod;
    copy->unhighlightData = state.unhighlightData;
    copy->revision = state.revision;
  });
  return copy;
}

OSStatus checkRunStyles(const LayoutState& state) {
  for (const StyleRun& run : state.runs) {
    if (!isLiveStyle(run.style)) return kATSUInvalidStyleErr;
  }
  return noErr;
}

}  // namespace platform::atsui
