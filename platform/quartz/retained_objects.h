// The live Quartz objects of one kind that are plain values (colours, colour
// spaces): each reference is a number of the kind's own range, looked up on
// every call, with a retain count; the last release makes it dead for good,
// since numbers are not reused. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "ats/handle_space.h"
#include "framework/live_objects.h"

namespace platform::quartz {

template <class Reference, class Value>
class RetainedObjects {
 public:
  RetainedObjects(uint32_t first, uint32_t last, const char* kind)
      : numbers_(first, last), live_(liveObjectCounter(kind)) {}
  RetainedObjects(const RetainedObjects&) = delete;
  RetainedObjects& operator=(const RetainedObjects&) = delete;

  // A reference with a retain count of one; NULL once the range is used up.
  Reference add(Value value) {
    const uint32_t number = numbers_.allocate();
    if (number == 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    objects_.emplace(number, Entry{std::move(value), 1});
    live_.fetch_add(1, std::memory_order_relaxed);
    return toReference(number);
  }

  bool retain(Reference reference) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = objects_.find(toNumber(reference));
    if (found == objects_.end()) return false;
    ++found->second.retains;
    return true;
  }

  // The value of the reference that died with this release, for the caller
  // to let go of what it holds; nullopt while the object stays live.
  std::optional<Value> release(Reference reference) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = objects_.find(toNumber(reference));
    if (found == objects_.end() || --found->second.retains > 0) return std::nullopt;
    std::optional<Value> dying(std::move(found->second.value));
    objects_.erase(found);
    live_.fetch_sub(1, std::memory_order_relaxed);
    return dying;
  }

  // Calls read with the live object's value under the lock; false when the
  // reference is not live.
  template <class Read>
  bool read(Reference reference, Read&& reader) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = objects_.find(toNumber(reference));
    if (found == objects_.end()) return false;
    reader(static_cast<const Value&>(found->second.value));
    return true;
  }

 private:
  struct Entry {
    Value value;  // where it is for as long as it lives: map nodes stay put
    uint32_t retains;
  };

  static uint32_t toNumber(Reference reference) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reference));
  }
  static Reference toReference(uint32_t number) {
    return reinterpret_cast<Reference>(static_cast<uintptr_t>(number));
  }

  std::mutex mutex_;
  std::unordered_map<uint32_t, Entry> objects_;
  ats::HandleSpace numbers_;
  std::atomic<uint32_t>& live_;
};

}  // namespace platform::quartz
