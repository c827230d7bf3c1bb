#include "atsui/render_faces.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <cairo-ft.h>

#include "ats/catalogue_instance.h"
#include "ats/freetype_library.h"
#include "atsui/font_lookup.h"

namespace platform::atsui {
namespace {

// Faces kept at most; the least recently used goes first.
constexpr size_t kMaxFaces = 16;

// What cairo holds on to until it lets go of the font face: the FreeType face
// and, for a font from memory, its bytes.
struct OpenFace {
  FT_Face face = nullptr;
  std::shared_ptr<const std::string> bytes;
};

void closeFace(void* opened) {
  auto* open = static_cast<OpenFace*>(opened);
  ats::closeFreeTypeFace(open->face);
  delete open;
}

OpenFace* openFace(const ats::FontSource& source) {
  auto open = std::make_unique<OpenFace>();
  open->bytes = source.data;
  open->face = ats::openFreeTypeFace(source, source.faceIndex);
  return open->face != nullptr ? open.release() : nullptr;
}

const cairo_user_data_key_t kOpenFaceKey{};

// A new cairo face over a FreeType face of its own: cairo keeps one font face
// per FreeType face and load flags, so the emboldened variant needs a face
// apart from the plain one.
cairo_font_face_t* createFace(ATSUFontID font, bool syntheticBold) {
  const std::optional<ats::FontSource> source = fontSource(font);
  if (!source) return nullptr;
  OpenFace* open = openFace(*source);
  if (open == nullptr) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(open->face, FT_LOAD_NO_HINTING);
  if (cairo_font_face_set_user_data(face, &kOpenFaceKey, open, closeFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    closeFace(open);
    return nullptr;
  }
  if (syntheticBold) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
  return face;
}

using FaceKey = std::pair<ATSUFontID, bool>;

struct CachedFace {
  cairo_font_face_t* face = nullptr;  // the cache's reference
  uint64_t lastUse = 0;
};

class RenderFaceCache {
 public:
  static RenderFaceCache& instance() {
    static RenderFaceCache* const cache = new RenderFaceCache;  // never destroyed, like cairo's
    return *cache;
  }

  cairo_font_face_t* face(ATSUFontID font, bool syntheticBold) {
    const FaceKey key{font, syntheticBold};
    std::vector<cairo_font_face_t*> leaving;
    cairo_font_face_t* found = lookup(key, &leaving);
    if (found == nullptr) found = add(key, createFace(font, syntheticBold), &leaving);
    // Outside the lock: letting a face go may close its FreeType face.
    for (cairo_font_face_t* face : leaving) cairo_font_face_destroy(face);
    return found;
  }

 private:
  // Font references are never reused, so a kept face stays right while its
  // font is in the catalogue; the others go whenever the catalogue changed.
  cairo_font_face_t* lookup(const FaceKey& key, std::vector<cairo_font_face_t*>* leaving) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation != sweptAt_) {
      for (auto entry = faces_.begin(); entry != faces_.end();) {
        if (isUsableFont(entry->first.first)) {
          ++entry;
        } else {
          leaving->push_back(entry->second.face);
          entry = faces_.erase(entry);
        }
      }
      sweptAt_ = generation;
    }
    auto entry = faces_.find(key);
    if (entry == faces_.end()) return nullptr;
    entry->second.lastUse = ++clock_;
    return cairo_font_face_reference(entry->second.face);
  }

  cairo_font_face_t* add(const FaceKey& key, cairo_font_face_t* created,
                         std::vector<cairo_font_face_t*>* leaving) {
    if (created == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    CachedFace& entry = faces_[key];
    if (entry.face == nullptr) {
      entry.face = created;
    } else {
      leaving->push_back(created);  // another thread was first
    }
    entry.lastUse = ++clock_;
    cairo_font_face_t* face = cairo_font_face_reference(entry.face);
    if (faces_.size() > kMaxFaces) leaving->push_back(evictOldestLocked());
    return face;
  }

  cairo_font_face_t* evictOldestLocked() {
    auto oldest = faces_.begin();
    for (auto entry = faces_.begin(); entry != faces_.end(); ++entry) {
      if (entry->second.lastUse < oldest->second.lastUse) oldest = entry;
    }
    cairo_font_face_t* evicted = oldest->second.face;
    faces_.erase(oldest);
    return evicted;
  }

  std::mutex mutex_;
  std::map<FaceKey, CachedFace> faces_;
  uint64_t clock_ = 0;
  ATSGeneration sweptAt_ = 0;
};

}  // namespace

cairo_font_face_t* renderFace(ATSUFontID font, bool syntheticBold) {
  // Asked on every use: a font deactivated since it was kept is refused even
  // before the next sweep.
  if (!isUsableFont(font)) return nullptr;
  return RenderFaceCache::instance().face(font, syntheticBold);
}

}  // namespace platform::atsui
