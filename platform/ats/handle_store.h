// The live objects of one kind behind their handles: a handle is a number
// from the kind's range, looked up on every use and never handed out again,
// so a stale or forged one is recognised instead of reaching another object.
//
// Each object has a lock of its own: reads of it share it, a change has it
// alone, and threads using different objects never touch the same lock.
// A thread finds the objects it used lately among its own recent ones, so
// the store's index (and its lock) is read only for an object the thread
// has not used since it came or since the thread last used 64 others; only
// adding and removing objects write to it. What runs under an object's lock
// must not use the same store again. Thread-safe.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

#include <MacTypes.h>

#include "ats/handle_space.h"
#include "framework/live_objects.h"

namespace platform::ats {

// Tells stores apart in the threads' recent objects, which outlive a store
// (a later one may come to lie at the same address and hand out the same
// numbers).
uint32_t freshStoreSerial();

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
    auto object = std::make_shared<Object>(std::move(state));
    {
      std::unique_lock lock(indexMutex_);
      index_.emplace(number, object);
    }
    remember(number, std::move(object));
    if (live_ != nullptr) live_->fetch_add(1, std::memory_order_relaxed);
    return toHandle(number);
  }

  // The state taken out of the store when decide(state) says so, for the
  // caller to let go of outside the lock; nullopt for an unknown handle or
  // when decide keeps the state (which it may change: a retain count).
  template <class Decide>
  std::optional<State> removeIf(Handle handle, Decide&& decide) {
    const uint32_t number = toNumber(handle);
    const std::shared_ptr<Object> object = find(number);
    if (object == nullptr) return std::nullopt;
    std::optional<State> dying;
    {
      std::unique_lock lock(object->mutex);
      if (!object->state || !decide(*object->state)) return std::nullopt;
      dying.emplace(std::move(*object->state));
      object->state.reset();
    }
    {
      std::unique_lock lock(indexMutex_);
      index_.erase(number);
    }
    forget(number);
    if (live_ != nullptr) live_->fetch_sub(1, std::memory_order_relaxed);
    return dying;
  }

  std::optional<State> remove(Handle handle) {
    return removeIf(handle, [](const State&) { return true; });
  }

  bool contains(Handle handle) const {
    return read(handle, [](const State&) {});
  }

  // read(const State&) under the object's lock shared; false (nothing run)
  // for an unknown handle.
  template <class Read>
  bool read(Handle handle, Read&& reader) const {
    const std::shared_ptr<Object> object = find(toNumber(handle));
    if (object == nullptr) return false;
    std::shared_lock lock(object->mutex);
    if (!object->state) return false;
    reader(std::as_const(*object->state));
    return true;
  }

  // change(State&) under the object's lock alone; false (nothing run) for an
  // unknown handle.
  template <class Change>
  bool change(Handle handle, Change&& changer) {
    const std::shared_ptr<Object> object = find(toNumber(handle));
    if (object == nullptr) return false;
    std::unique_lock lock(object->mutex);
    if (!object->state) return false;
    changer(*object->state);
    return true;
  }

  // change(State&, State&) on both with both their locks held alone (they
  // may be the same object); false (nothing run) unless both handles are
  // known.
  template <class Change>
  bool changeBoth(Handle first, Handle second, Change&& changer) {
    const std::shared_ptr<Object> firstObject = find(toNumber(first));
    const std::shared_ptr<Object> secondObject = find(toNumber(second));
    if (firstObject == nullptr || secondObject == nullptr) return false;
    if (firstObject == secondObject) {
      return change(first, [&](State& state) { changer(state, state); });
    }
    std::unique_lock firstLock(firstObject->mutex, std::defer_lock);
    std::unique_lock secondLock(secondObject->mutex, std::defer_lock);
    std::lock(firstLock, secondLock);
    if (!firstObject->state || !secondObject->state) return false;
    changer(*firstObject->state, *secondObject->state);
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
  // A live object, or a removed one (no state) that a thread still has
  // among its recent objects. On a cache line of its own: objects of
  // different threads never share one.
  struct alignas(64) Object {
    explicit Object(State initial) : state(std::move(initial)) {}
    mutable std::shared_mutex mutex;
    std::optional<State> state;
  };

  // The objects this thread used lately, by number, of any store of this
  // kind.
  struct Recent {
    uint32_t store = 0;
    uint32_t number = 0;
    std::shared_ptr<Object> object;
  };
  static constexpr size_t kRecentObjects = 64;
  using RecentObjects = std::array<Recent, kRecentObjects>;

  static RecentObjects& recentObjects() {
    thread_local RecentObjects recent;
    return recent;
  }
  static Recent& recentPlace(uint32_t number) { return recentObjects()[number % kRecentObjects]; }

  static uint32_t toNumber(Handle handle) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
  }
  static Handle toHandle(uint32_t number) {
    return reinterpret_cast<Handle>(static_cast<uintptr_t>(number));
  }

  void remember(uint32_t number, std::shared_ptr<Object> object) const {
    recentPlace(number) = Recent{serial_, number, std::move(object)};
  }
  void forget(uint32_t number) const {
    Recent& place = recentPlace(number);
    if (place.store == serial_ && place.number == number) place = Recent{};
  }

  // The object of the number, live or not; null for one the store never
  // had or no longer has.
  std::shared_ptr<Object> find(uint32_t number) const {
    const Recent& place = recentPlace(number);
    if (place.object != nullptr && place.store == serial_ && place.number == number) {
      return place.object;
    }
    std::shared_ptr<Object> found;
    {
      std::shared_lock lock(indexMutex_);
      const auto entry = index_.find(number);
      if (entry != index_.end()) found = entry->second;
    }
    if (found != nullptr) remember(number, found);
    return found;
  }

  const uint32_t serial_ = freshStoreSerial();
  mutable std::shared_mutex indexMutex_;
  std::unordered_map<uint32_t, std::shared_ptr<Object>> index_;
  HandleSpace numbers_;
  std::atomic<uint32_t>* const live_;
};

}  // namespace platform::ats
