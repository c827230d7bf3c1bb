#include "atsui/styles/style_store.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include "ats/handle_space.h"
#include "framework/live_objects.h"

namespace platform::atsui {
namespace {

// Apart from the catalogue's ranges, so no font, container or iterator
// number is ever taken for a style.
constexpr uint32_t kStyleFirst = 0x70000000, kStyleLast = 0x73FFFFFF;

class Store {
 public:
  static Store& instance() {
    // Never destroyed: styles may be disposed by other static destructors.
    static Store* const store = new Store;
    return *store;
  }

  ATSUStyle add(AttributeMap attributes) {
    const uint32_t number = numbers_.allocate();
    if (number == 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    styles_[number].attributes = std::move(attributes);
    live_.fetch_add(1, std::memory_order_relaxed);
    return toHandle(number);
  }

  bool remove(ATSUStyle style) {
    StyleState dying;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = styles_.find(toNumber(style));
      if (found == styles_.end()) return false;
      dying = std::move(found->second);
      styles_.erase(found);
    }
    live_.fetch_sub(1, std::memory_order_relaxed);
    return true;
  }

  bool with(ATSUStyle style, const std::function<void(StyleState&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    StyleState* state = findLocked(style);
    if (state == nullptr) return false;
    change(*state);
    return true;
  }

  bool withBoth(ATSUStyle first, ATSUStyle second,
                const std::function<void(StyleState&, StyleState&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    StyleState* firstState = findLocked(first);
    StyleState* secondState = findLocked(second);
    if (firstState == nullptr || secondState == nullptr) return false;
    change(*firstState, *secondState);
    return true;
  }

 private:
  static uint32_t toNumber(ATSUStyle style) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(style));
  }
  static ATSUStyle toHandle(uint32_t number) {
    return reinterpret_cast<ATSUStyle>(static_cast<uintptr_t>(number));
  }

  StyleState* findLocked(ATSUStyle style) {
    auto found = styles_.find(toNumber(style));
    return found == styles_.end() ? nullptr : &found->second;
  }

  std::mutex mutex_;
  std::unordered_map<uint32_t, StyleState> styles_;
  ats::HandleSpace numbers_{kStyleFirst, kStyleLast};
  std::atomic<uint32_t>& live_ = liveObjectCounter("ATSUStyle");
};

}  // namespace

ATSUStyle createStyle(AttributeMap attributes) {
  try {
    return Store::instance().add(std::move(attributes));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool disposeStyle(ATSUStyle style) {
  return Store::instance().remove(style);
}

bool isLiveStyle(ATSUStyle style) {
  return Store::instance().with(style, [](StyleState&) {});
}

bool withStyle(ATSUStyle style, const std::function<void(StyleState&)>& change) {
  return Store::instance().with(style, change);
}

bool readStyle(ATSUStyle style, const std::function<void(const StyleState&)>& read) {
  return Store::instance().with(style, [&](StyleState& state) { read(state); });
}

bool withStyles(ATSUStyle first, ATSUStyle second,
                const std::function<void(StyleState& first, StyleState& second)>& change) {
  return Store::instance().withBoth(first, second, change);
}

std::optional<StyleState> snapshotStyle(ATSUStyle style) {
  std::optional<StyleState> copy;
  readStyle(style, [&](const StyleState& state) { copy = state; });
  return copy;
}

}  // namespace platform::atsui
