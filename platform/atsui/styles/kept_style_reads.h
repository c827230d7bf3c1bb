// What a thread derived from styles lately, by style and revision: a line
// reads the same few styles over and over, and a style's revision tells
// when what was derived from it is stale (styleRevision in the style store).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// The last kKept values kept, the oldest giving way. Meant to be
// thread_local: it takes no lock.
template <typename Value, size_t kKept = 8>
class KeptStyleReads {
 public:
  // The value kept for the style at the revision, if stillHolds says it
  // still does; null otherwise.
  template <typename StillHolds>
  const Value* find(ATSUStyle style, uint32_t revision, StillHolds stillHolds) const {
    for (const Entry& entry : entries_) {
      if (entry.style == style && entry.revision == revision && stillHolds(entry.value)) {
        return &entry.value;
      }
    }
    return nullptr;
  }

  void keep(ATSUStyle style, uint32_t revision, const Value& value) {
    entries_[next_] = Entry{style, revision, value};
    next_ = (next_ + 1) % kKept;
  }

 private:
  struct Entry {
    ATSUStyle style = nullptr;
    uint32_t revision = 0;
    Value value{};
  };
  std::array<Entry, kKept> entries_{};
  size_t next_ = 0;
};

}  // namespace platform::atsui
