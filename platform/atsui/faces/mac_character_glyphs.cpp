/*
 * Lays a sub-font over the given font that overrides the nominal glyph lookup alone, so other
 * queries still fall through to the parent. Each sub-font owns a heap copy of the shared map
 * pointer, while one immutable function table serves them all.
 */
#include "atsui/faces/mac_character_glyphs.h"

#include <memory>

#include "atsui/faces/font_lookup.h"

namespace platform::atsui {
namespace {

using MacMap = std::shared_ptr<const ats::MacCharacterMap>;

hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t character, hb_codepoint_t* glyph,
                       void*) {
  *glyph = (*static_cast<const MacMap*>(data))->glyphFor(static_cast<char32_t>(character));
  return *glyph != 0;
}

hb_font_funcs_t* macFunctions() {
  static hb_font_funcs_t* const functions = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(made, nominalGlyph, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return functions;
}

}  // namespace

hb_font_t* withMacCharacters(hb_font_t* font, ATSUFontID id) {
  MacMap map = fontMacCharacters(id);
  if (map == nullptr) return font;
  hb_font_t* over = hb_font_create_sub_font(font);
  // The sub-font holds its own reference to the parent.
  hb_font_destroy(font);
  hb_font_set_funcs(over, macFunctions(), new MacMap(std::move(map)),
                    [](void* data) { delete static_cast<MacMap*>(data); });
  // HarfBuzz has already freed the map here, as the empty font is immutable.
  if (over == hb_font_get_empty()) return nullptr;
  hb_font_make_immutable(over);
  return over;
}

}  // namespace platform::atsui
