// The live objects of one kind behind their handles: a handle is a number
// from the kind's range, looked up on every use and never handed out again,
// so a stale or forged one is recognised instead of reaching another object.
// Reads share the lock, so threads reading objects never wait for each other;
// a change has it alone. What runs under the lock must not use the same store
// again. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

#include <MacTypes.h>

#include "ats/handle_space.h"
#include "framework/live_objects.h"

namespace platform::ats {

template <class Handle, class State>
class HandleStore {
 public:
  // liveKind names the live-object count the store keeps (nullptr: none).
  HandleStore(HandleRange range, const char* liveKind)
      : numbers_(range), live_(liveKind == nullptr ? nullptr : &liveObjectCounter(liveKind)) {}
  HandleStore(const HandleStore&) = delete;
  HandleStore& operator=(const HandleStore&) = delete;

  // A new handle for state; null once the range is used up.
  Handle add(State state) {
    const uint32_t number = numbers_.allocate();
    if (number == 0) return Handle{};
    {
      std::unique_lock lock(mutex_);
      states_.emplace(number, std::move(state));
    }
    if (live_ != nullptr) live_->fetch_add(1, std::memory_order_relaxed);
    return toHandle(number);
  }

  // The state taken out of the store when decide(state) says so, for the
  // caller to let go of outside the lock; nullopt for an unknown handle or
  // when decide keeps the state (which it may change: a retain count).
  template <class Decide>
  std::optional<State> removeIf(Handle handle, Decide&& decide) {
    std::optional<State> dying;
    {
      std::unique_lock lock(mutex_);
      auto found = states_.find(toNumber(handle));
      if (found == states_.end() || !decide(found->second)) return std::nullopt;
      dying.emplace(std::move(found->second));
      states_.erase(found);
    }
    if (live_ != nullptr) live_->fetch_sub(1, std::memory_order_relaxed);
    return dying;
  }

  std::optional<State> remove(Handle handle) {
    return removeIf(handle, [](const State&) { return true; });
  }

  bool contains(Handle handle) const {
    std::shared_lock lock(mutex_);
    return states_.count(toNumber(handle)) != 0;
  }

  // read(const State&) under the shared lock; false (nothing run) for an
  // unknown handle.
  template <class Read>
  bool read(Handle handle, Read&& reader) const {
    std::shared_lock lock(mutex_);
    const State* state = find(handle);
    if (state == nullptr) return false;
    reader(*state);
    return true;
  }

  // change(State&) under the lock alone; false (nothing run) for an unknown
  // handle.
  template <class Change>
  bool change(Handle handle, Change&& changer) {
    std::unique_lock lock(mutex_);
    State* state = find(handle);
    if (state == nullptr) return false;
    changer(*state);
    return true;
  }

  // change(State&, State&) on both under one lock (they may be the same
  // object); false (nothing run) unless both handles are known.
  template <class Change>
  bool changeBoth(Handle first, Handle second, Change&& changer) {
    std::unique_lock lock(mutex_);
    State* firstState = find(first);
    State* secondState = find(second);
    if (firstState == nullptr || secondState == nullptr) return false;
    changer(*firstState, *secondState);
    return true;
  }

  // read, change and changeBoth for a function that gives a status: its
  // status, or unknown (nothing run) for an unknown handle.
  template <class Read>
  OSStatus readStatus(Handle handle, OSStatus unknown, Read&& reader) const {
    OSStatus status = noErr;
    return read(handle, [&](const State& state) { status = reader(state); }) ? status : unknown;
  }
  template <class Change>
  OSStatus changeStatus(Handle handle, OSStatus unknown, Change&& changer) {
    OSStatus status = noErr;
    return change(handle, [&](State& state) { status = changer(state); }) ? status : unknown;
  }
  template <class Change>
  OSStatus changeBothStatus(Handle first, Handle second, OSStatus unknown, Change&& changer) {
    OSStatus status = noErr;
    const bool live = changeBoth(first, second, [&](State& firstState, State& secondState) {
      status = changer(firstState, secondState);
    });
    return live ? status : unknown;
  }

 private:
  static uint32_t toNumber(Handle handle) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
  }
  static Handle toHandle(uint32_t number) {
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(number));
  }

  State* find(Handle handle) {
    auto found = states_.find(toNumber(handle));
    return found == states_.end() ? nullptr : &found->second;
  }
  const State* find(Handle handle) const {
    auto found = states_.find(toNumber(handle));
    return found == states_.end() ? nullptr : &found->second;
  }

  mutable std::shared_mutex mutex_;
  std::unordered_map<uint32_t, State> states_;
  HandleSpace numbers_;
  std::atomic<uint32_t>* const live_;
};

}  // namespace platform::ats
