// The fonts by the hashes of their name records' bytes, for finding a font by
// a record. The catalogue's thousands of faces hold tens of thousands of
// records: one sorted array of (hash, font) pairs costs a fraction of a list
// for each hash. Additions are gathered and folded in, and the entries of
// removed fonts dropped, once for each change of the catalogue (settle).
// Additions are sorted by their hashes' bytes (a radix sort, a fraction of
// comparing 64-bit hashes on a 32-bit machine) into room reserved as they
// come, so settling takes no memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ats/name_records.h"

namespace platform::ats {

class NameHashIndex {
 public:
  // The font's records; out of memory part way, what went in is dropped by
  // the next settle once the font is no longer live.
  void add(uint32_t font, const std::vector<NameKey>& keys) {
    for (const NameKey& key : keys) entries_.push_back(Entry{key.bytesHash, font});
    if (sortRoom_.capacity() < entries_.size() - settled_) sortRoom_.reserve(entries_.capacity());
  }

  // The font's entries go at the next settle.
  void remove() noexcept { stale_ = true; }

  // Sorts the additions in; drops the entries of fonts that live(font) says
  // are gone. Takes no memory, so it cannot fail.
  template <class Live>
  void settle(const Live& live) noexcept {
    const auto settled = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    sortAdditions();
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
  struct Entry;

  // Sorts the entries after the settled front: stably by hash, a byte at a
  // time from the lowest, then fonts ascending within a hash (they come
  // ascending, so that is a check).
  void sortAdditions() noexcept {
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(settled_);
    const size_t count = entries_.size() - settled_;
    if (count < 2) return;
    std::array<std::array<size_t, 256>, 8> counts{};
    for (auto entry = first; entry != entries_.end(); ++entry) {
      for (size_t digit = 0; digit < 8; ++digit) ++counts[digit][byteOf(entry->hash, digit)];
    }
    sortRoom_.resize(count);  // within the room add reserved
    Entry* from = &*first;
    Entry* to = sortRoom_.data();
    for (size_t digit = 0; digit < 8; ++digit) {
      std::array<size_t, 256>& places = counts[digit];
      if (places[byteOf(from->hash, digit)] == count) continue;  // one value: nothing moves
      size_t place = 0;
      for (size_t& slot : places) place += std::exchange(slot, place);
      for (size_t i = 0; i < count; ++i) to[places[byteOf(from[i].hash, digit)]++] = from[i];
      std::swap(from, to);
    }
    if (from != &*first) std::copy(from, from + count, first);
    std::vector<Entry>().swap(sortRoom_);
    for (auto run = first; run != entries_.end();) {
      const auto end = std::find_if(run, entries_.end(),
                                    [&run](const Entry& entry) { return entry.hash != run->hash; });
      if (!std::is_sorted(run, end)) std::sort(run, end);
      run = end;
    }
  }

  static size_t byteOf(uint64_t hash, size_t digit) {
    return static_cast<size_t>(hash >> (8 * digit)) & 0xffu;
  }

  struct Entry {
    uint64_t hash;
    uint32_t font;
    bool operator<(const Entry& other) const {
      return hash != other.hash ? hash < other.hash : font < other.font;
    }
    bool operator==(const Entry& other) const { return hash == other.hash && font == other.font; }
  };

  std::vector<Entry> entries_;
  std::vector<Entry> sortRoom_;  // room for sorting the additions
  size_t settled_ = 0;           // the sorted front
  bool stale_ = false;
};

}  // namespace platform::ats
