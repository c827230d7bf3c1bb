#include "atsui/glyph_faces.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "ats/catalogue_instance.h"
#include "ats/freetype_library.h"
#include "atsui/font_lookup.h"

namespace platform::atsui {
namespace {

// Faces kept at most; the least recently used goes first.
constexpr size_t kMaxFaces = 16;

class Face {
 public:
  explicit Face(ats::FontSource source) : source_(std::move(source)) {
    // A font from memory keeps its bytes alive here for as long as the face
    // reads them, also after the font is deactivated.
    face_ = ats::openFreeTypeFace(source_, source_.faceIndex);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  ~Face() { ats::closeFreeTypeFace(face_); }

  OSStatus use(const std::function<OSStatus(FT_Face)>& use) {
    if (face_ == nullptr) return kATSULowLevelErr;
    std::lock_guard<std::mutex> lock(mutex_);
    return use(face_);
  }

 private:
  ats::FontSource source_;
  FT_Face face_ = nullptr;
  std::mutex mutex_;
};

struct CachedFace {
  std::shared_ptr<Face> face;
  uint64_t lastUse = 0;
};

class FaceCache {
 public:
  static FaceCache& instance() {
    static FaceCache* const cache = new FaceCache;  // never destroyed, like the library
    return *cache;
  }

  // The font's face, opened on first use; null when the font is not usable.
  // Whatever leaves the cache is closed outside its lock, once no walk holds
  // it any more.
  std::shared_ptr<Face> face(ATSUFontID font) {
    std::vector<std::shared_ptr<Face>> closing;
    std::shared_ptr<Face> found = lookup(font, &closing);
    if (found != nullptr) return found;
    const std::optional<ats::FontSource> source = fontSource(font);
    if (!source) return nullptr;
    auto opened = std::make_shared<Face>(*source);
    std::lock_guard<std::mutex> lock(mutex_);
    CachedFace& entry = faces_[font];
    if (entry.face == nullptr) entry.face = opened;
    entry.lastUse = ++clock_;
    closing.push_back(evictOldestLocked());
    return entry.face;
  }

 private:
  std::shared_ptr<Face> lookup(ATSUFontID font, std::vector<std::shared_ptr<Face>>* closing) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    std::lock_guard<std::mutex> lock(mutex_);
    // Font references are never reused, so a cached face is right for as long
    // as its font is in the catalogue; the fonts that left are dropped
    // whenever the catalogue has changed.
    if (generation != sweptAt_) {
      for (auto entry = faces_.begin(); entry != faces_.end();) {
        if (isUsableFont(entry->first)) {
          ++entry;
        } else {
          closing->push_back(std::move(entry->second.face));
          entry = faces_.erase(entry);
        }
      }
      sweptAt_ = generation;
    }
    auto entry = faces_.find(font);
    if (entry == faces_.end()) return nullptr;
    entry->second.lastUse = ++clock_;
    return entry->second.face;
  }

  std::shared_ptr<Face> evictOldestLocked() {
    if (faces_.size() <= kMaxFaces) return nullptr;
    auto oldest = faces_.begin();
    for (auto entry = faces_.begin(); entry != faces_.end(); ++entry) {
      if (entry->second.lastUse < oldest->second.lastUse) oldest = entry;
    }
    std::shared_ptr<Face> evicted = std::move(oldest->second.face);
    faces_.erase(oldest);
    return evicted;
  }

  std::mutex mutex_;
  std::unordered_map<ATSUFontID, CachedFace> faces_;
  uint64_t clock_ = 0;
  ATSGeneration sweptAt_ = 0;
};

}  // namespace

OSStatus withGlyphFace(ATSUFontID font, const std::function<OSStatus(FT_Face)>& use) {
  // The catalogue is asked on every use: a font deactivated since it was
  // cached is refused even before the next sweep.
  if (!isUsableFont(font)) return kATSUInvalidFontErr;
  std::shared_ptr<Face> face = FaceCache::instance().face(font);
  if (face == nullptr) return kATSUInvalidFontErr;
  return face->use(use);
}

}  // namespace platform::atsui
