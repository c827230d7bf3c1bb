/*
 * Keeps iterators as snapshots under numeric handles and steps through them one reference at a
 * time. A handle from create serves next and reset until release erases it; mutex_ guards the map
 * throughout. Fonts and families each have a registry of their own, with a separate handle range
 * and live count.
 */
#include "ats/iterator_registry.h"

#include <ApplicationServices/ATSErrors.h>

#include "ats/catalogue_instance.h"
#include "framework/live_objects.h"

namespace platform::ats {

IteratorRegistry::IteratorRegistry(const char* liveKind, HandleRange handles)
    : handles_(handles), live_(liveObjectCounter(liveKind)) {}

uint32_t IteratorRegistry::create(Snapshot snapshot) {
  const uint32_t handle = handles_.allocate();
  if (handle == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  iterations_.emplace(handle, Iteration{std::move(snapshot), 0});
  ++live_;
  return handle;
}

bool IteratorRegistry::reset(uint32_t handle, Snapshot snapshot) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = iterations_.find(handle);
  if (found == iterations_.end()) return false;
  // Replacing the whole entry rewinds the position and adopts the new snapshot's generation, while
  // the caller's handle stays valid.
  found->second = Iteration{std::move(snapshot), 0};
  return true;
}

OSStatus IteratorRegistry::next(uint32_t handle, uint32_t* item) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = iterations_.find(handle);
  if (found == iterations_.end()) return paramErr;
  Iteration& iteration = found->second;
  // Tested before the end, so even a finished iterator reports a changed catalogue.
  if (sharedCatalogue().generation() != iteration.snapshot.generation) {
    return kATSIterationScopeModified;
  }
  // The position stays put at the end, so further calls give the same answer.
  if (iteration.position == iteration.snapshot.refs.size()) return kATSIterationCompleted;
  *item = iteration.snapshot.refs[iteration.position++];
  return noErr;
}

bool IteratorRegistry::release(uint32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (iterations_.erase(handle) == 0) return false;
  // Reached only when an entry was erased, so releasing a handle twice cannot lower the count
  // twice.
  --live_;
  return true;
}

bool IteratorRegistry::isLive(uint32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  return iterations_.count(handle) != 0;
}

// Never destroyed, like the catalogue they walk.
IteratorRegistry& fontIterators() {
  static IteratorRegistry* const registry =
      new IteratorRegistry("ATSFontIterator", handle_ranges::kFontIterators);
  return *registry;
}

IteratorRegistry& familyIterators() {
  static IteratorRegistry* const registry =
      new IteratorRegistry("ATSFontFamilyIterator", handle_ranges::kFamilyIterators);
  return *registry;
}

}  // namespace platform::ats
