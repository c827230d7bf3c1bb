/*
 * Keeps one atomic counter per kind name in a list guarded by a mutex. The lock covers finding and
 * adding counters; whoever holds a counter's reference ticks it without the lock.
 */
#include "framework/live_objects.h"

#include <deque>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include <PlatformTestControls.h>

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  // A deque keeps the counters where they are as kinds are added.
  std::deque<std::pair<std::string, std::atomic<uint32_t>>> counters;
};

Registry& registry() {
  static Registry* const instance = new Registry;  // never destroyed: see the header
  return *instance;
}

}  // namespace

std::atomic<uint32_t>& liveObjectCounter(const char* kind) {
  Registry& all = registry();
  std::lock_guard<std::mutex> lock(all.mutex);
  for (auto& [name, counter] : all.counters) {
    if (name == kind) return counter;
  }
  // Built in place, because an atomic can be neither copied nor moved.
  auto& added = all.counters.emplace_back(std::piecewise_construct, std::forward_as_tuple(kind),
                                          std::forward_as_tuple(0u));
  return added.second;
}

}  // namespace platform

extern "C" UInt32 PlatformLiveObjectCount(const char* kindPrefix) {
  const std::string prefix = kindPrefix == nullptr ? "" : kindPrefix;
  platform::Registry& all = platform::registry();
  std::lock_guard<std::mutex> lock(all.mutex);
  UInt32 total = 0;
  for (const auto& [name, counter] : all.counters) {
    // The prefix "ATSU" takes in "ATSUStyle" but not "CFString"; a name shorter than the prefix
    // does not match.
    if (name.compare(0, prefix.size(), prefix) == 0) total += counter.load();
  }
  return total;
}
