/*
 * Asks a freshly loaded fontconfig configuration for its fonts, grouped by file, and then for its
 * font directories. The strings are copied into the listing before the fontconfig objects that own
 * them are destroyed, the configuration last.
 */
#include "ats/fontconfig_fonts.h"

#include <fontconfig/fontconfig.h>

namespace platform::ats {

FontconfigListing listFontconfigFonts() {
  FontconfigListing listing;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return listing;

  // A pattern with no properties matches every font; the object set limits what comes back to file
  // and index.
  FcPattern* everything = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = everything && objects ? FcFontList(config, everything, objects) : nullptr;
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // A collection listed with indices 0 and 1 becomes one entry holding both.
    listing.faces[reinterpret_cast<const char*>(file)].push_back(index);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (everything != nullptr) FcPatternDestroy(everything);

  if (FcStrList* directories = FcConfigGetFontDirs(config)) {
    while (FcChar8* directory = FcStrListNext(directories)) {
      listing.directories.emplace_back(reinterpret_cast<const char*>(directory));
    }
    FcStrListDone(directories);
  }
  FcConfigDestroy(config);
  return listing;
}

}  // namespace platform::ats
