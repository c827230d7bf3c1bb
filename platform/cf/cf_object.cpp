/*
 * Tracks live objects in one process-wide set of addresses and counts their references. The free
 * functions filter out null and forward to the registry, whose mutex covers each lookup together
 * with the count change that follows it. An object enters the set through publish and leaves it
 * when its last reference is released, just before it is deleted.
 */
#include "cf/cf_object.h"

#include <climits>
#include <mutex>
#include <unordered_set>

namespace platform::cf {

class Registry {
 public:
  static Registry& instance() {
    // Never destroyed: objects may be released by other static destructors.
    static Registry* const registry = new Registry;
    return *registry;
  }

  CFTypeRef add(Object* object) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.insert(object);
    return object;
  }

  Object* find(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(ref);
  }

  bool retain(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    Object* object = findLocked(ref);
    if (object == nullptr) return false;
    // The relaxed order is enough because the registry changes counts only while holding mutex_.
    if (!object->isConstant()) object->retainCount_.fetch_add(1, std::memory_order_relaxed);
    return true;
  }

  void release(CFTypeRef ref) {
    Object* dying = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Object* object = findLocked(ref);
      if (object == nullptr || object->isConstant()) return;
      // fetch_sub returns the previous count, so 1 means this was the last reference. Erasing
      // under the same lock leaves a concurrent retain two outcomes: it came first and the count
      // was 2, or it finds nothing and returns false.
      if (object->retainCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        live_.erase(object);
        dying = object;
      }
    }
    // Outside the lock: a destructor may release the objects it holds.
    delete dying;
  }

  CFIndex retainCount(CFTypeRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    Object* object = findLocked(ref);
    if (object == nullptr) return 0;
    return object->isConstant() ? LONG_MAX : object->retainCount_.load(std::memory_order_relaxed);
  }

 private:
  // Looks the address up without dereferencing it, so a stale reference can be tested. The cast
  // back is valid because add() stored the pointer as an Object*.
  Object* findLocked(CFTypeRef ref) {
    auto found = live_.find(ref);
    return found == live_.end() ? nullptr : static_cast<Object*>(const_cast<void*>(*found));
  }

  std::mutex mutex_;
  std::unordered_set<const void*> live_;
};

Object::Object(CFTypeID typeID, std::atomic<uint32_t>* liveCounter)
    : typeID_(typeID), liveCounter_(liveCounter) {
  if (liveCounter_ != nullptr) liveCounter_->fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
  if (liveCounter_ != nullptr) liveCounter_->fetch_sub(1, std::memory_order_relaxed);
}

CFTypeRef publish(Object* object) {
  return Registry::instance().add(object);
}
Object* find(CFTypeRef ref) {
  return ref == nullptr ? nullptr : Registry::instance().find(ref);
}
bool retain(CFTypeRef ref) {
  return ref != nullptr && Registry::instance().retain(ref);
}
void release(CFTypeRef ref) {
  if (ref != nullptr) Registry::instance().release(ref);
}
CFIndex retainCount(CFTypeRef ref) {
  return ref == nullptr ? 0 : Registry::instance().retainCount(ref);
}

}  // namespace platform::cf
