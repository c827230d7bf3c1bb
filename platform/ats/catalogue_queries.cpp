// Reading the catalogue: objects by reference, lookups by name, snapshots.
#include <algorithm>
#include <mutex>

#include "ats/catalogue.h"
#include "ats/sorted_refs.h"

namespace platform::ats {
namespace {

// Runs read on the entry in place, without copying it; for an unknown reference read is not
// called. The caller must hold mutex_ for the whole call, since read gets a reference into the
// map.
template <class Map, class Read>
bool withEntry(const Map& map, uint32_t ref, const Read& read) {
  auto found = map.find(ref);
  if (found == map.end()) return false;
  read(found->second);
  return true;
}

}  // namespace

// read runs while the lock is held for reading, so it must not do anything that takes the lock for
// writing, and must copy what it needs: the Font may change or go once the call returns.
bool Catalogue::withFont(ATSFontRef ref, const std::function<void(const Font&)>& read) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return withEntry(fonts_, ref, read);
}

bool Catalogue::withFamily(ATSFontFamilyRef ref,
                           const std::function<void(const Family&)>& read) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return withEntry(families_, ref, read);
}

bool Catalogue::withContainer(ATSFontContainerRef ref,
                              const std::function<void(const Container&)>& read) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return withEntry(containers_, ref, read);
}

// The pointers point into fonts_ and hold only during read, as the lock is released on return.
bool Catalogue::withFamilyFonts(
    ATSFontFamilyRef ref, const std::function<void(const std::vector<const Font*>&)>& read) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto found = families_.find(ref);
  if (found == families_.end()) return false;
  std::vector<const Font*> fonts;
  // Every reference a family lists must be in fonts_; at() throws for one that is not.
  for (ATSFontRef font : found->second.fonts) fonts.push_back(&fonts_.at(font));
  read(fonts);
  return true;
}

ATSFontRef Catalogue::findFont(const std::u16string& name) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return firstRef(fontsByName_, name);
}

ATSFontRef Catalogue::findFontByPostScriptName(const std::u16string& name) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return firstRef(fontsByPostScriptName_, name);
}

ATSFontFamilyRef Catalogue::findFamily(const std::u16string& name) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto found = familyByName_.find(name);
  // A name whose reference is not among families_ counts as not found, so callers never get a
  // family that withFamily would refuse.
  return found != familyByName_.end() && families_.count(found->second) != 0 ? found->second : 0;
}

ATSFontFamilyRef Catalogue::findFamilyByQuickDrawName(std::string_view name) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return firstRef(familiesByQuickDrawName_, std::string(name));
}

// Works in two steps: name hashes pick candidates under the lock, then the records themselves are
// compared without it. details() takes the lock itself and may read a file, so it must not be
// called with the lock held here.
ATSFontRef Catalogue::findFontByNameRecord(std::string_view bytes, const NameCodes& codes) const {
  const uint64_t hash = nameBytesHash(bytes);
  std::vector<ATSFontRef> candidates;
  {
    std::shared_lock<std::shared_mutex> lock(mutex_);
    for (ATSFontRef ref : fontsByNameHash_.fonts(hash)) {
      const std::vector<NameKey>& keys = fonts_.at(ref).face.nameKeys;
      // Hash and codes must match on the same key. A face with the hash in one record and the
      // codes in another is no candidate.
      if (std::any_of(keys.begin(), keys.end(), [&](const NameKey& key) {
            return key.bytesHash == hash && matches(key, codes);
          })) {
        candidates.push_back(ref);
      }
    }
  }
  // In the catalogue's order, the first whose own record holds the bytes.
  for (ATSFontRef ref : candidates) {
    const std::shared_ptr<const FaceDetails> details = this->details(ref);
    // The font may have left the catalogue since the candidates were collected.
    if (details == nullptr) continue;
    for (const NameRecord& record : details->names) {
      // Different names can share a hash, so only equal bytes decide.
      if (record.bytes == bytes && matches(record, codes)) return ref;
    }
  }
  return 0;
}

ATSFontRef Catalogue::findSystemFont(const std::string& path, long faceIndex) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto file = systemFiles_.find(path);
  if (file == systemFiles_.end()) return 0;
  for (ATSFontRef ref : containers_.at(file->second).fonts) {
    if (fonts_.at(ref).source.faceIndex == faceIndex) return ref;
  }
  return 0;
}

Snapshot Catalogue::fonts(const std::function<bool(const Font&)>& keep) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  Snapshot snapshot;
  snapshot.generation = generation();
  snapshot.refs.reserve(fonts_.size());
  // Walks the containers, not fonts_, so that the references come in container order and, within
  // one, in the order of its fonts. atsuiFonts walks the same way.
  for (const auto& [ref, container] : containers_) {
    for (ATSFontRef font : container.fonts) {
      if (keep(fonts_.at(font))) snapshot.refs.push_back(font);
    }
  }
  return snapshot;
}

Snapshot Catalogue::families(const std::function<bool(const Family&)>& keep) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  Snapshot snapshot;
  snapshot.generation = generation();
  for (const auto& [ref, family] : families_) {
    if (keep(family)) snapshot.refs.push_back(ref);
  }
  // Sorted by reference, so the result does not depend on the order in which families_ is walked.
  std::sort(snapshot.refs.begin(), snapshot.refs.end());
  return snapshot;
}

std::vector<ATSFontRef> Catalogue::atsuiFonts() const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  std::vector<ATSFontRef> refs;
  refs.reserve(atsuiFontCount_);
  for (const auto& [ref, container] : containers_) {
    for (ATSFontRef font : container.fonts) {
      if (fonts_.at(font).face.usableByATSUI()) refs.push_back(font);
    }
  }
  return refs;
}

size_t Catalogue::atsuiFontCount() const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return atsuiFontCount_;
}

// Returns a copy, which the caller can walk without the lock but which may be out of date by then.
std::unordered_map<std::string, ATSFontContainerRef> Catalogue::systemFiles() const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return systemFiles_;
}

}  // namespace platform::ats
