// Things one thread made per font for its own use (a shaper's font, a
// drawing face), kept for its next calls: at most a given number, the least
// recently used going first. Nothing in it is shared, so finding a font
// takes no lock and writes nothing another thread reads: threads laying out
// text side by side do not slow each other down. As in FontKeyedCache, a
// kept value is right while its font is in the catalogue; those of fonts
// that left go when the thread next asks after the catalogue changed.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "ats/catalogue_instance.h"
#include "atsui/faces/font_lookup.h"

namespace platform::atsui {

// Key: the font, or a pair whose first member is the font. Value: a handle
// that is empty when converted to false. For a thread_local.
template <typename Key, typename Value>
class ThreadFontCache {
 public:
  // What becomes of a value the thread lets go of while its font is still
  // in the catalogue: the least recently used when the cache is full, and
  // every one when the thread ends (nullptr: it is dropped).
  using Retire = void (*)(const Key& key, Value value);

  explicit ThreadFontCache(size_t capacity, Retire retire = nullptr)
      : capacity_(capacity), retire_(retire) {}
  ThreadFontCache(const ThreadFontCache&) = delete;
  ThreadFontCache& operator=(const ThreadFontCache&) = delete;
  ~ThreadFontCache() {
    for (Entry& entry : entries_) retire(std::move(entry));
  }

  // The kept value of key, else what make() gives, kept unless empty.
  template <typename Make>
  Value get(const Key& key, Make&& make) {
    sweepIfChanged();
    // Most recently used last: a thread uses few fonts, and the one it used
    // last most often.
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                    [&](const Entry& entry) { return entry.first == key; });
    if (found != entries_.rend()) {
      std::rotate(std::prev(found.base()), found.base(), entries_.end());
      return entries_.back().second;
    }
    Value made = make();
    if (!made) return made;
    if (entries_.size() >= capacity_) {
      Entry oldest = std::move(entries_.front());
      entries_.erase(entries_.begin());
      retire(std::move(oldest));
    }
    entries_.emplace_back(key, made);
    return made;
  }

 private:
  using Entry = std::pair<Key, Value>;

  static ATSUFontID fontOf(ATSUFontID font) { return font; }
  template <typename Rest>
  static ATSUFontID fontOf(const std::pair<ATSUFontID, Rest>& key) {
    return key.first;
  }

  void retire(Entry entry) {
    if (retire_ != nullptr) retire_(entry.first, std::move(entry.second));
  }

  void sweepIfChanged() {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    if (generation == sweptAt_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return !isUsableFont(fontOf(entry.first)); }),
        entries_.end());
    sweptAt_ = generation;
  }

  const size_t capacity_;
  const Retire retire_;
  std::vector<Entry> entries_;
  ATSGeneration sweptAt_ = 0;
};

}  // namespace platform::atsui
