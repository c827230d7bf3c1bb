#include "atsui/faces/hb_font_cache.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ats/font_file_stream.h"
#include "atsui/faces/font_keyed_cache.h"
#include "atsui/faces/mac_character_glyphs.h"
#include "atsui/faces/synthesised_vertical_metrics.h"
#include "atsui/faces/thread_font_cache.h"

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
  // A file is read, not mapped: another program may cut it short while it is in use.
  const std::shared_ptr<const std::string> data =
      source.fromMemory() ? source.data : ats::readFontFile(source.path);
  if (data == nullptr) return nullptr;
  hb_blob_t* blob = imageBlob(data);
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

// The glyphs of characters and the vertical metrics that the catalogue gives
// the font where its face lacks them.
hb_font_t* withCatalogueFunctions(hb_font_t* made, ATSUFontID font) {
  made = withMacCharacters(made, font);
  return made != nullptr ? withVerticalMetrics(made, font) : nullptr;
}

// A variation is a font of its own on the font's face (HarfBuzz's sub-fonts
// take their glyphs' advances from the font they are made over).
hb_font_t* varied(const HarfBuzzFont& own, FaceCoordinates coordinates, ATSUFontID font) {
  const std::vector<float> design = designCoordinatesOf(coordinates);
  hb_face_t* face = hb_font_get_face(own.get());
  hb_font_t* made = hb_font_create(face);
  if (made == hb_font_get_empty()) return nullptr;
  const int unitsPerEm = static_cast<int>(hb_face_get_upem(face));
  hb_font_set_scale(made, unitsPerEm, unitsPerEm);
  hb_font_set_var_coords_design(made, design.data(), static_cast<unsigned>(design.size()));
  hb_font_make_immutable(made);
  return withCatalogueFunctions(made, font);
}

// The process's font, made once and shared: its face (the tables HarfBuzz
// has read and what it made of them) is what every thread's font reads.
HarfBuzzFont sharedFont(ATSUFontID font, FaceCoordinates coordinates) {
  if (coordinates != kOwnCoordinates) {
    static auto* const variations =
        new FontKeyedCache<std::pair<ATSUFontID, FaceCoordinates>, HarfBuzzFont>(kMaxFonts);
    return variations->get({font, coordinates}, [font, coordinates] {
      const HarfBuzzFont own = sharedFont(font, kOwnCoordinates);
      hb_font_t* made = own ? varied(own, coordinates, font) : nullptr;
      return made != nullptr ? HarfBuzzFont(made) : HarfBuzzFont();
    });
  }
  static auto* const cache = new FontKeyedCache<ATSUFontID, HarfBuzzFont>(kMaxFonts);  // for good
  return cache->get(font, [font] {
    const std::optional<ats::FontSource> source = fontSource(font);
    hb_font_t* opened = source ? openFont(*source) : nullptr;
    hb_font_t* made = opened != nullptr ? withCatalogueFunctions(opened, font) : nullptr;
    return made != nullptr ? HarfBuzzFont(made) : HarfBuzzFont();
  });
}

// A thread's own font over the shared font's face, at its scale and
// coordinates: what the font is asked for (its reference count, HarfBuzz's
// caches of advances) is the thread's alone.
HarfBuzzFont threadFont(const HarfBuzzFont& shared, ATSUFontID font) {
  hb_font_t* model = shared.get();
  hb_font_t* made = hb_font_create(hb_font_get_face(model));
  if (made == hb_font_get_empty()) return {};
  int xScale = 0, yScale = 0;
  hb_font_get_scale(model, &xScale, &yScale);
  hb_font_set_scale(made, xScale, yScale);
  unsigned axes = 0;
  // As the shared font was placed: by design coordinates, which HarfBuzz
  // normalises the same way again.
  const float* coordinates = hb_font_get_var_coords_design(model, &axes);
  if (axes != 0) hb_font_set_var_coords_design(made, coordinates, axes);
  hb_font_make_immutable(made);
  hb_font_t* complete = withCatalogueFunctions(made, font);
  return complete != nullptr ? HarfBuzzFont(complete) : HarfBuzzFont();
}

}  // namespace

HarfBuzzFont harfBuzzFont(ATSUFontID font, FaceCoordinates coordinates) {
  // The catalogue is asked on every use, as for outlines: a font deactivated
  // since it was cached is refused even before the next sweep.
  if (!isUsableFont(font)) return {};
  thread_local ThreadFontCache<std::pair<ATSUFontID, FaceCoordinates>, HarfBuzzFont> own(kMaxFonts);
  return own.get({font, coordinates}, [&] {
    const HarfBuzzFont shared = sharedFont(font, coordinates);
    return shared ? threadFont(shared, font) : HarfBuzzFont();
  });
}

}  // namespace platform::atsui
