// The live Quartz objects of one kind: each reference is a number of the
// kind's own range, looked up on every call, with a retain count; the last
// release makes it dead for good, since numbers are not reused. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "ats/handle_store.h"

namespace platform::quartz {

template <class Reference, class Value>
class RetainedObjects {
 public:
  // liveKind names the live-object count kept of them (nullptr: none).
  RetainedObjects(ats::HandleRange range, const char* liveKind) : objects_(range, liveKind) {}

  // A reference with a retain count of one; NULL once the range is used up.
  Reference add(Value value) { return objects_.add(Entry{std::move(value), 1}); }

  bool retain(Reference reference) {
    return objects_.change(reference, [](Entry& entry) { ++entry.retains; });
  }

  // The value of the reference that died with this release, for the caller
  // to let go of what it holds; nullopt while the object stays live.
  std::optional<Value> release(Reference reference) {
    std::optional<Entry> dying =
        objects_.removeIf(reference, [](Entry& entry) { return --entry.retains == 0; });
    if (!dying) return std::nullopt;
    return std::move(dying->value);
  }

  bool contains(Reference reference) const { return objects_.contains(reference); }

  // Calls read with the live object's value under the object's lock; false
  // when the reference is not live.
  template <class Read>
  bool read(Reference reference, Read&& reader) const {
    return objects_.read(reference, [&](const Entry& entry) { reader(entry.value); });
  }

 private:
  struct Entry {
    Value value;
    uint32_t retains;
  };

  ats::HandleStore<Reference, Entry> objects_;
};

}  // namespace platform::quartz
