#include "atsui/hb_font_cache.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ats/catalogue_instance.h"
#include "atsui/font_lookup.h"

namespace platform::atsui {
namespace {

// Fonts kept at most; the least recently used goes first. A font handed out
// lives on in its holder's reference.
constexpr size_t kMaxFonts = 32;

// The blob of a font from memory keeps the program's image alive.
hb_blob_t* imageBlob(const std::shared_ptr<const std::string>& data) {
  auto* holder = new std::shared_ptr<const std::string>(data);
  return hb_blob_create_or_fail(
      data->data(), static_cast<unsigned>(data->size()), HB_MEMORY_MODE_READONLY, holder,
      [](void* kept) { delete static_cast<std::shared_ptr<const std::string>*>(kept); });
}

hb_font_t* openFont(const ats::FontSource& source) {
  hb_blob_t* blob = source.fromMemory() ? imageBlob(source.data)
                                        : hb_blob_create_from_file_or_fail(source.path.c_str());
  if (blob == nullptr) return nullptr;
  // FreeType numbers a variable font's named instances in bits 16 and up.
  const auto index = static_cast<unsigned>(source.faceIndex);
  hb_face_t* face = hb_face_create(blob, index & 0xFFFF);
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  const int unitsPerEm = static_cast<int>(hb_face_get_upem(face));
  hb_face_destroy(face);
  hb_font_set_scale(font, unitsPerEm, unitsPerEm);
  if ((index >> 16) != 0) hb_font_set_var_named_instance(font, (index >> 16) - 1);
  if (font == hb_font_get_empty()) return nullptr;
  hb_font_make_immutable(font);
  return font;
}

struct CachedFont {
  HarfBuzzFont font;
  uint64_t lastUse = 0;
};

class FontCache {
 public:
  static FontCache& instance() {
    static FontCache* const cache = new FontCache;  // never destroyed: used until exit
    return *cache;
  }

  HarfBuzzFont font(ATSUFontID id) {
    // Dropped fonts are destroyed outside the lock, after the references.
    std::vector<HarfBuzzFont> dropped;
    if (HarfBuzzFont found = lookup(id, &dropped)) return found;
    const std::optional<ats::FontSource> source = fontSource(id);
    if (!source) return {};
    HarfBuzzFont opened(openFont(*source));
    if (!opened) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    CachedFont& entry = fonts_[id];
    if (!entry.font) entry.font = opened;
    entry.lastUse = ++clock_;
    HarfBuzzFont kept = entry.font;
    evictOldestLocked(&dropped);
    return kept;
  }

 private:
  HarfBuzzFont lookup(ATSUFontID id, std::vector<HarfBuzzFont>* dropped) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    std::lock_guard<std::mutex> lock(mutex_);
    // Font references are never reused: an entry is right while its font is
    // in the catalogue, and the ones that left go when the catalogue changes.
    if (generation != sweptAt_) {
      for (auto entry = fonts_.begin(); entry != fonts_.end();) {
        if (isUsableFont(entry->first)) {
          ++entry;
        } else {
          dropped->push_back(std::move(entry->second.font));
          entry = fonts_.erase(entry);
        }
      }
      sweptAt_ = generation;
    }
    const auto entry = fonts_.find(id);
    if (entry == fonts_.end()) return {};
    entry->second.lastUse = ++clock_;
    return entry->second.font;
  }

  void evictOldestLocked(std::vector<HarfBuzzFont>* dropped) {
    if (fonts_.size() <= kMaxFonts) return;
    auto oldest = fonts_.begin();
    for (auto entry = fonts_.begin(); entry != fonts_.end(); ++entry) {
      if (entry->second.lastUse < oldest->second.lastUse) oldest = entry;
    }
    dropped->push_back(std::move(oldest->second.font));
    fonts_.erase(oldest);
  }

  std::mutex mutex_;
  std::unordered_map<ATSUFontID, CachedFont> fonts_;
  uint64_t clock_ = 0;
  ATSGeneration sweptAt_ = 0;
};

}  // namespace

HarfBuzzFont harfBuzzFont(ATSUFontID font) {
  // The catalogue is asked on every use, as for outlines: a font deactivated
  // since it was cached is refused even before the next sweep.
  if (!isUsableFont(font)) return {};
  return FontCache::instance().font(font);
}

}  // namespace platform::atsui
