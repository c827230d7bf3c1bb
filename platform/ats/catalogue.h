// The font catalogue: every font (one face each), grouped into families and
// into the containers they came in, with the indexes that lookups use. All
// state sits behind one reader-writer lock; readers get copies or run a short
// function under the lock, and nothing calls out of the platform while it is
// held.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ApplicationServices/ATSTypes.h>

#include "ats/face_reader.h"
#include "ats/file_stamp.h"
#include "ats/handle_space.h"
#include "ats/name_hash_index.h"

namespace platform::ats {

// Who made a container: fontconfig's configuration, or the program, for all
// processes or for itself (on this platform both mean this process).
enum class Origin : uint8_t { System, Global, Local };
constexpr size_t kOriginCount = 3;

struct Font {
  ATSFontRef ref = 0;
  ATSFontContainerRef container = 0;
  ATSFontFamilyRef family = 0;  // 0 only when family numbers ran out
  ATSGeneration generation = 0;
  Origin origin = Origin::System;
  FontSource source;
  FaceDescription face;
  // Null until first asked for (Catalogue::details); set once, under the
  // catalogue's details mutex (or its lock held for writing, on entry).
  mutable std::shared_ptr<const FaceDetails> details;
};

struct Family {
  ATSFontFamilyRef ref = 0;
  std::u16string name;
  std::string quickDrawName;
  TextEncoding encoding = kTextEncodingMacRoman;
  std::vector<ATSFontRef> fonts;  // ascending
  std::array<uint32_t, kOriginCount> fontsByOrigin{};
  ATSGeneration generation = 0;
};

struct Container {
  Origin origin = Origin::System;
  std::string path;  // the file or folder; empty for a font image
  FileStamp stamp;
  std::vector<ATSFontRef> fonts;  // ascending
};

struct NewContainer {
  Origin origin = Origin::System;
  std::string path;
  FileStamp stamp;
  std::vector<NewFace> faces;
};

// Containers to remove and containers to add, applied as one change.
struct CatalogueChange {
  std::vector<ATSFontContainerRef> removals;
  std::vector<NewContainer> additions;
};

// What a change did: the references of the additions in order (0 for one
// without faces or when references ran out), and how many removals found
// their container.
struct ChangeResult {
  std::vector<ATSFontContainerRef> added;
  size_t removed = 0;
  bool changedAnything() const;
};

// A copy of the references in catalogue order, and the generation it shows.
struct Snapshot {
  std::vector<uint32_t> refs;
  ATSGeneration generation = 0;
};

class Catalogue {
 public:
  Catalogue() = default;
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  // One step of the generation for the whole change, none when it changes
  // nothing.
  ChangeResult apply(CatalogueChange change);

  ATSGeneration generation() const { return generation_.load(std::memory_order_acquire); }

  // Run read on the object under the lock; false (read not called) when the
  // reference is not live.
  bool withFont(ATSFontRef ref, const std::function<void(const Font&)>& read) const;
  bool withFamily(ATSFontFamilyRef ref, const std::function<void(const Family&)>& read) const;
  bool withContainer(ATSFontContainerRef ref,
                     const std::function<void(const Container&)>& read) const;
  // The family's fonts in order, read under the same hold of the lock.
  bool withFamilyFonts(ATSFontFamilyRef ref,
                       const std::function<void(const std::vector<const Font*>&)>& read) const;

  // The font's name records and metrics, read from its file the first time
  // they are asked for (outside the lock) and kept; null when the reference
  // is not live. Empty details when the file is no longer the one described.
  std::shared_ptr<const FaceDetails> details(ATSFontRef ref) const;

  // Lookups by name give the oldest match, 0 for none.
  ATSFontRef findFont(const std::u16string& name) const;
  ATSFontRef findFontByPostScriptName(const std::u16string& name) const;
  ATSFontFamilyRef findFamily(const std::u16string& name) const;
  ATSFontFamilyRef findFamilyByQuickDrawName(std::string_view name) const;
  // The first font with a name record of these bytes and codes. Call it
  // without holding the lock: the candidates' records may need reading.
  ATSFontRef findFontByNameRecord(std::string_view bytes, const NameCodes& codes) const;
  // The font read from face faceIndex of the system font file at path.
  ATSFontRef findSystemFont(const std::string& path, long faceIndex) const;

  Snapshot fonts(const std::function<bool(const Font&)>& keep) const;
  Snapshot families(const std::function<bool(const Family&)>& keep) const;
  std::vector<ATSFontRef> atsuiFonts() const;
  size_t atsuiFontCount() const;

  // The system containers by file, for bringing them up to date.
  std::unordered_map<std::string, ATSFontContainerRef> systemFiles() const;

 private:
  using RefIndex = std::unordered_map<std::u16string, std::vector<uint32_t>>;

  void addFont(Font font);
  void removeFont(ATSFontRef ref, ATSGeneration generation);
  ATSFontFamilyRef joinFamily(const Font& font, ATSGeneration generation);
  void leaveFamily(const Font& font, ATSGeneration generation);
  void removeContainer(std::map<ATSFontContainerRef, Container>::iterator found,
                       ATSGeneration generation);
  ATSFontContainerRef addContainer(NewContainer container, ATSGeneration generation);

  mutable std::shared_mutex mutex_;
  mutable std::mutex detailsMutex_;  // guards Font::details of fonts read under mutex_
  std::atomic<ATSGeneration> generation_{1};

  HandleSpace fontNumbers_{handle_ranges::kFonts};
  HandleSpace familyNumbers_{handle_ranges::kFamilies};
  HandleSpace containerNumbers_{handle_ranges::kContainers};

  std::unordered_map<ATSFontRef, Font> fonts_;
  std::unordered_map<ATSFontFamilyRef, Family> families_;
  std::map<ATSFontContainerRef, Container> containers_;  // ordered: the catalogue's order

  // A family's number stands for its name for the life of the process, so a
  // family that empties and fills again keeps it.
  std::unordered_map<std::u16string, ATSFontFamilyRef> familyByName_;
  std::unordered_map<std::string, std::vector<uint32_t>> familiesByQuickDrawName_;
  RefIndex fontsByName_;
  RefIndex fontsByPostScriptName_;
  NameHashIndex fontsByNameHash_;
  std::unordered_map<std::string, ATSFontContainerRef> systemFiles_;
  size_t atsuiFontCount_ = 0;
};

}  // namespace platform::ats
