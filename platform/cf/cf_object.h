// The objects behind CFTypeRefs: a type ID, an atomic retain count, and a
// registry of live objects, so that a reference which is not (or no longer)
// an object is recognised instead of dereferenced.
#pragma once

#include <atomic>
#include <cstdint>

#include <CoreFoundation/CFBase.h>

namespace platform::cf {

enum : CFTypeID { kStringTypeID = 7, kURLTypeID = 29, kBundleTypeID = 31 };

class Object {
 public:
  // liveCounter is ticked while the object lives; constants pass nullptr and
  // are never counted, retained, released or destroyed.
  Object(CFTypeID typeID, std::atomic<uint32_t>* liveCounter);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  CFTypeID typeID() const { return typeID_; }
  bool isConstant() const { return liveCounter_ == nullptr; }

 private:
  friend class Registry;
  const CFTypeID typeID_;
  std::atomic<CFIndex> retainCount_{1};
  std::atomic<uint32_t>* const liveCounter_;
};

// Registers a new object, which its creator owns with one reference.
CFTypeRef publish(Object* object);

// The live object behind a reference, or nullptr. The caller must hold a
// reference (or know that someone does) while it uses the object.
Object* find(CFTypeRef ref);

template <class T>
T* findAs(CFTypeRef ref) {
  Object* object = find(ref);
  return object != nullptr && object->typeID() == T::kTypeID ? static_cast<T*>(object) : nullptr;
}

// Adds a reference; false when ref is not a live object. An object whose
// last reference is being released on another thread is no longer live, so a
// cache can hand out its objects safely: retain first, use only on true.
bool retain(CFTypeRef ref);
void release(CFTypeRef ref);
CFIndex retainCount(CFTypeRef ref);

}  // namespace platform::cf
