// The fonts by the hashes of their name records' bytes, for finding a font by
// a record. The catalogue's thousands of faces hold tens of thousands of
// records: one sorted array of (hash, font) pairs costs a fraction of a list
// for each hash. Additions are gathered and folded in, and the entries of
// removed fonts dropped, once for each change of the catalogue (settle).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ats/name_records.h"

namespace platform::ats {

class NameHashIndex {
 public:
  // The font's records; out of memory part way, what went in is dropped by
  // the next settle once the font is no longer live.
  void add(uint32_t font, const std::vector<NameKey>& keys) {
    for (const NameKey& key : keys) entries_.push_back(Entry{key.bytesHash, font});
  }

  // The font's entries go at the next settle.
  void remove() noexcept { stale_ = true; }

  // Sorts the additions in; drops the entries of fonts that live(font) says
  // are gone. Takes no memory, so it cannot fail.
  template <class Live>
  void settle(const Live& live) noexcept {
    const auto settled = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    std::sort(settled, entries_.end());
    std::inplace_merge(entries_.begin(), settled, entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
    if (stale_) {
      entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                    [&live](const Entry& entry) { return !live(entry.font); }),
                     entries_.end());
    }
    settled_ = entries_.size();
    stale_ = false;
  }

  // The fonts with a record of the hash, ascending; only once settled.
  std::vector<uint32_t> fonts(uint64_t hash) const {
    const auto [first, last] =
        std::equal_range(entries_.begin(), entries_.end(), Entry{hash, 0},
                         [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    std::vector<uint32_t> found;
    found.reserve(static_cast<size_t>(last - first));
    for (auto entry = first; entry != last; ++entry) found.push_back(entry->font);
    return found;
  }

 private:
  struct Entry {
    uint64_t hash;
    uint32_t font;
    bool operator<(const Entry& other) const {
      return hash != other.hash ? hash < other.hash : font < other.font;
    }
    bool operator==(const Entry& other) const { return hash == other.hash && font == other.font; }
  };

  std::vector<Entry> entries_;
  size_t settled_ = 0;  // the sorted front
  bool stale_ = false;
};

}  // namespace platform::ats
