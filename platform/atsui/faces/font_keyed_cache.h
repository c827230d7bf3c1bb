// Things made per font (a face, a shaper's font) and kept for reuse: at most
// a given number, the least recently used going first. Font references are
// never reused, so a kept value is right while its font is in the
// catalogue; those of fonts that left go whenever the catalogue changed.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "ats/catalogue_instance.h"
#include "atsui/faces/font_lookup.h"

namespace platform::atsui {

// Key: the font, or a pair whose first member is the font. Value: a handle
// that is empty when converted to false (a shared_ptr, say); values that
// leave the cache are let go outside its lock.
template <typename Key, typename Value>
class FontKeyedCache {
 public:
  explicit FontKeyedCache(size_t capacity) : capacity_(capacity) {}

  // The kept value of key, else what make() gives, kept unless empty.
  template <typename Make>
  Value get(const Key& key, Make&& make) {
    std::vector<Value> leaving;
    if (Value found = lookup(key, &leaving)) return found;
    Value made = make();
    if (!made) return made;
    std::unique_lock<std::shared_mutex> lock(mutex_);
    Entry& entry = entries_[key];
    if (!entry.value) {
      entry.value = std::move(made);
    } else {
      leaving.push_back(std::move(made));  // another thread was first
    }
    entry.lastUse.store(clock_.fetch_add(1, std::memory_order_relaxed) + 1,
                        std::memory_order_relaxed);
    Value kept = entry.value;
    if (entries_.size() > capacity_) evictOldestLocked(&leaving);
    return kept;
  }

 private:
  struct Entry {
    Value value{};
    std::atomic<uint64_t> lastUse{0};  // set under a shared lock too
  };

  static ATSUFontID fontOf(ATSUFontID font) { return font; }
  template <typename Rest>
  static ATSUFontID fontOf(const std::pair<ATSUFontID, Rest>& key) {
    return key.first;
  }

  // Under a shared lock while the catalogue has not changed since the last
  // sweep, so that threads finding their fonts do not wait on each other.
  Value lookup(const Key& key, std::vector<Value>* leaving) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    {
      std::shared_lock<std::shared_mutex> lock(mutex_);
      if (generation == sweptAt_) return findLocked(key);
    }
    std::unique_lock<std::shared_mutex> lock(mutex_);
    if (generation != sweptAt_) {
      for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (isUsableFont(fontOf(entry->first))) {
          ++entry;
        } else {
          leaving->push_back(std::move(entry->second.value));
          entry = entries_.erase(entry);
        }
      }
      sweptAt_ = generation;
    }
    return findLocked(key);
  }

  Value findLocked(const Key& key) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return Value{};
    // Stamped with the clock, which moves only when a value is made: threads
    // finding the fonts they use over and over write nothing they share.
    const uint64_t now = clock_.load(std::memory_order_relaxed);
    if (entry->second.lastUse.load(std::memory_order_relaxed) != now) {
      entry->second.lastUse.store(now, std::memory_order_relaxed);
    }
    return entry->second.value;
  }

  void evictOldestLocked(std::vector<Value>* leaving) {
    auto oldest = entries_.begin();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->second.lastUse.load(std::memory_order_relaxed) <
          oldest->second.lastUse.load(std::memory_order_relaxed)) {
        oldest = entry;
      }
    }
    leaving->push_back(std::move(oldest->second.value));
    entries_.erase(oldest);
  }

  const size_t capacity_;
  std::shared_mutex mutex_;
  std::map<Key, Entry> entries_;
  std::atomic<uint64_t> clock_{0};
  ATSGeneration sweptAt_ = 0;
};

}  // namespace platform::atsui
