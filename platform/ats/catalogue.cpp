// Changes to the catalogue, and the bookkeeping of its indexes.
#include "ats/catalogue.h"

#include <algorithm>
#include <mutex>

#include "ats/sorted_refs.h"
#include "framework/live_objects.h"

namespace platform::ats {
namespace {

// Containers the program activated; the system's are not its to leak.
std::atomic<uint32_t>& liveContainers = liveObjectCounter("ATSFontContainer");

}  // namespace

// A 0 in added marks an addition that made no container and does not count: removed 0 with added
// {0, 0} is no change, so apply keeps the generation.
bool ChangeResult::changedAnything() const {
  return removed != 0 ||
         std::any_of(added.begin(), added.end(), [](ATSFontContainerRef ref) { return ref != 0; });
}

ChangeResult Catalogue::apply(CatalogueChange change) {
  // Held exclusively for the whole change, so readers under the lock do not see the removals
  // without the additions.
  std::unique_lock<std::shared_mutex> lock(mutex_);
  // However the change ends, the name index is whole again before the lock
  // is let go.
  struct SettleNames {
    Catalogue& catalogue;
    // Declared after the lock, settleNames is destroyed before it, on a normal return and on an
    // exception alike. So the index is settled while fonts_ is still guarded.
    ~SettleNames() {
      catalogue.fontsByNameHash_.settle(
          [this](uint32_t font) { return catalogue.fonts_.count(font) != 0; });
    }
  } settleNames{*this};
  // Relaxed is enough for this load: the store below happens under the same exclusive lock.
  const ATSGeneration next = generation_.load(std::memory_order_relaxed) + 1;
  ChangeResult result;
  // With the room reserved, push_back below cannot throw once a container is in, which would lose
  // its reference.
  result.added.reserve(change.additions.size());  // before anything changes
  for (ATSFontContainerRef ref : change.removals) {
    auto found = containers_.find(ref);
    // Unknown references are skipped and not counted; so is a reference listed twice, the second
    // time.
    if (found == containers_.end()) continue;
    removeContainer(found, next);
    ++result.removed;
  }
  for (NewContainer& container : change.additions) {
    result.added.push_back(addContainer(std::move(container), next));
  }
  // One step however much changed: 7 becomes 8 whether one container or ten were added. The
  // release pairs with the acquire in generation(), which reads without the lock.
  if (result.changedAnything()) generation_.store(next, std::memory_order_release);
  return result;
}

ATSFontContainerRef Catalogue::addContainer(NewContainer container, ATSGeneration generation) {
  if (container.faces.empty()) return 0;
  const ATSFontContainerRef ref = containerNumbers_.allocate();
  if (ref == 0) return 0;
  // References into a std::map stay valid while other entries come and go, so entry can be used to
  // the end.
  Container& entry = containers_[ref];
  entry.origin = container.origin;
  entry.stamp = container.stamp;
  try {
    entry.path = container.path;
    entry.fonts.reserve(container.faces.size());
    for (NewFace& face : container.faces) {
      Font font;
      font.ref = fontNumbers_.allocate();
      // When font numbers run out, the faces added so far stay; a container left with none is
      // dropped below.
      if (font.ref == 0) break;
      font.container = ref;
      font.generation = generation;
      font.origin = container.origin;
      font.source = std::move(face.source);
      font.face = std::move(face.face);
      font.details = std::move(face.details);
      // Taken before the move, after which font should not be read.
      const ATSFontRef added = font.ref;
      addFont(std::move(font));
      entry.fonts.push_back(added);  // reserved: cannot fail
    }
  } catch (...) {
    // Short of memory: the catalogue stays as it was.
    for (ATSFontRef font : entry.fonts) removeFont(font, generation);
    containers_.erase(ref);
    throw;
  }
  if (entry.fonts.empty()) {
    containers_.erase(ref);
    return 0;
  }
  if (entry.origin == Origin::System) {
    // Takes over the path from an older container of the same file, if one is still there;
    // removeContainer allows for that.
    systemFiles_[entry.path] = ref;
  } else {
    ++liveContainers;
  }
  return ref;
}

void Catalogue::removeContainer(std::map<ATSFontContainerRef, Container>::iterator found,
                                ATSGeneration generation) {
  // The fonts go first, because their list lives in the container erased at the end.
  for (ATSFontRef font : found->second.fonts) removeFont(font, generation);
  if (found->second.origin == Origin::System) {
    auto file = systemFiles_.find(found->second.path);
    // The path may already belong to a newer container: if it now maps to 9, removing container 5
    // must leave that entry alone.
    if (file != systemFiles_.end() && file->second == found->first) systemFiles_.erase(file);
  } else {
    --liveContainers;
  }
  containers_.erase(found);
}

// In the catalogue first, then in its family and indices: running out of
// memory on the way, removeFont takes out what went in.
void Catalogue::addFont(Font font) {
  // Both values are copied out first, since the next statement moves font into the map and the
  // catch block still needs them.
  const ATSFontRef ref = font.ref;
  const ATSGeneration generation = font.generation;
  Font& added = fonts_.emplace(ref, std::move(font)).first->second;
  const FaceDescription& face = added.face;
  // Counted before the try block, so that removeFont's matching decrement is right even when
  // indexing fails.
  if (face.usableByATSUI()) ++atsuiFontCount_;
  try {
    // If joinFamily throws, family is still 0, and leaveFamily then finds nothing to leave.
    added.family = joinFamily(added, generation);
    for (const std::u16string& name : face.lookupNames) insertRef(fontsByName_, name, ref);
    if (!face.postScriptName.empty()) insertRef(fontsByPostScriptName_, face.postScriptName, ref);
    fontsByNameHash_.add(ref, face.nameKeys);
  } catch (...) {
    removeFont(ref, generation);
    throw;
  }
}

void Catalogue::removeFont(ATSFontRef ref, ATSGeneration generation) {
  auto found = fonts_.find(ref);
  if (found == fonts_.end()) return;
  const Font& font = found->second;
  const FaceDescription& face = font.face;
  for (const std::u16string& name : face.lookupNames) eraseRef(fontsByName_, name, ref);
  if (!face.postScriptName.empty()) eraseRef(fontsByPostScriptName_, face.postScriptName, ref);
  // Takes no reference: which fonts are gone is answered by the check against fonts_ that apply
  // passes to settle.
  fontsByNameHash_.remove();
  if (face.usableByATSUI()) --atsuiFontCount_;
  leaveFamily(font, generation);
  // Last, because font and face refer into this entry and are read by the steps above.
  fonts_.erase(found);
}

ATSFontFamilyRef Catalogue::joinFamily(const Font& font, ATSGeneration generation) {
  auto named = familyByName_.find(font.face.familyName);
  ATSFontFamilyRef ref = named != familyByName_.end() ? named->second : 0;
  if (ref == 0) {
    ref = familyNumbers_.allocate();
    // Out of family numbers is not a failure of the font: it stays in the catalogue with family 0.
    if (ref == 0) return 0;
    familyByName_.emplace(font.face.familyName, ref);
  }
  // Created is true for a new name and also for a known one whose family had emptied, since
  // leaveFamily erases the family but not its entry in familyByName_.
  auto [entry, created] = families_.try_emplace(ref);
  Family& family = entry->second;
  try {
    // The first font in decides the QuickDraw name and encoding; fonts that join later do not
    // change them.
    if (created) {
      family.ref = ref;
      family.name = font.face.familyName;
      family.quickDrawName = font.face.quickDrawName;
      family.encoding = font.face.quickDrawEncoding;
      insertRef(familiesByQuickDrawName_, family.quickDrawName, ref);
    }
    // Keeps the list ascending, which leaveFamily's binary search needs: 8 joining 3, 7, 9 goes in
    // before 9.
    family.fonts.insert(std::upper_bound(family.fonts.begin(), family.fonts.end(), font.ref),
                        font.ref);
  } catch (...) {
    // An empty list means this call created the family, as emptied ones are not kept, so the new
    // entry is undone here.
    if (family.fonts.empty()) {
      eraseRef(familiesByQuickDrawName_, family.quickDrawName, ref);
      families_.erase(entry);
    }
    throw;
  }
  // Counted only after the last step that can throw, so the catch block has no count to take back.
  ++family.fontsByOrigin[static_cast<size_t>(font.origin)];
  family.generation = generation;
  return ref;
}

void Catalogue::leaveFamily(const Font& font, ATSGeneration generation) {
  auto found = families_.find(font.family);
  // The way out for a font with family 0, which has no entry here.
  if (found == families_.end()) return;
  Family& family = found->second;
  auto at = std::lower_bound(family.fonts.begin(), family.fonts.end(), font.ref);
  if (at != family.fonts.end() && *at == font.ref) family.fonts.erase(at);
  --family.fontsByOrigin[static_cast<size_t>(font.origin)];
  family.generation = generation;
  if (family.fonts.empty()) {
    // The index entry goes first, because its key is read from the family erased next.
    eraseRef(familiesByQuickDrawName_, family.quickDrawName, family.ref);
    families_.erase(found);
  }
}

}  // namespace platform::ats
