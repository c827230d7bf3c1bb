// The live iterators of one kind, by handle: each holds a snapshot of the
// catalogue and its position in it. The iterator reports the end with
// kATSIterationCompleted, and a catalogue that changed since its snapshot
// with kATSIterationScopeModified until it is reset.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "ats/catalogue.h"
#include "ats/handle_space.h"

namespace platform::ats {

class IteratorRegistry {
 public:
  IteratorRegistry(const char* liveKind, HandleRange handles);
  IteratorRegistry(const IteratorRegistry&) = delete;
  IteratorRegistry& operator=(const IteratorRegistry&) = delete;

  uint32_t create(Snapshot snapshot);  // 0 when handles ran out
  bool reset(uint32_t handle, Snapshot snapshot);
  // paramErr for a handle that is not a live iterator.
  OSStatus next(uint32_t handle, uint32_t* item);
  bool release(uint32_t handle);
  bool isLive(uint32_t handle);

 private:
  struct Iteration {
    Snapshot snapshot;
    size_t position = 0;
  };

  std::mutex mutex_;
  std::unordered_map<uint32_t, Iteration> iterations_;
  HandleSpace handles_;
  std::atomic<uint32_t>& live_;
};

IteratorRegistry& fontIterators();
IteratorRegistry& familyIterators();

}  // namespace platform::ats
