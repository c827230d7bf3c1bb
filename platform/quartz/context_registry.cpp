#include "quartz/context_registry.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "ats/handle_space.h"

namespace platform::quartz {
namespace {

// Apart from the catalogue's and the styles' ranges.
constexpr uint32_t kContextFirst = 0x78000000, kContextLast = 0x7BFFFFFF;

uint32_t toNumber(CGContextRef context) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(context));
}

CGContextRef toHandle(uint32_t number) {
  return reinterpret_cast<CGContextRef>(static_cast<uintptr_t>(number));
}

class Registry {
 public:
  static Registry& instance() {
    // Never destroyed: contexts may be released by other static destructors.
    static Registry* const registry = new Registry;
    return *registry;
  }

  CGContextRef add(cairo_t* cairo) {
    const uint32_t number = numbers_.allocate();
    if (number == 0) {
      cairo_destroy(cairo);
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    contexts_[number] = Entry{cairo, 1};
    return toHandle(number);
  }

  bool retain(CGContextRef context) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry* entry = findLocked(context);
    if (entry == nullptr) return false;
    ++entry->retains;
    return true;
  }

  void release(CGContextRef context) {
    cairo_t* dying = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = contexts_.find(toNumber(context));
      if (found == contexts_.end()) return;
      if (--found->second.retains > 0) return;
      dying = found->second.cairo;
      contexts_.erase(found);
    }
    // Outside the lock: a lease still held elsewhere keeps the pixels alive.
    cairo_destroy(dying);
  }

  cairo_t* reference(CGContextRef context) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry* entry = findLocked(context);
    return entry == nullptr ? nullptr : cairo_reference(entry->cairo);
  }

  bool contains(CGContextRef context) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(context) != nullptr;
  }

 private:
  struct Entry {
    cairo_t* cairo;
    uint32_t retains;
  };

  Entry* findLocked(CGContextRef context) {
    auto found = contexts_.find(toNumber(context));
    return found == contexts_.end() ? nullptr : &found->second;
  }

  std::mutex mutex_;
  std::unordered_map<uint32_t, Entry> contexts_;
  ats::HandleSpace numbers_{kContextFirst, kContextLast};
};

}  // namespace

CGContextRef registerContext(cairo_t* cairo) {
  return Registry::instance().add(cairo);
}

bool isLiveContext(CGContextRef context) {
  return Registry::instance().contains(context);
}

bool retainContext(CGContextRef context) {
  return Registry::instance().retain(context);
}

void releaseContext(CGContextRef context) {
  Registry::instance().release(context);
}

cairo_t* cairoOf(CGContextRef context) {
  return Registry::instance().reference(context);
}

}  // namespace platform::quartz
