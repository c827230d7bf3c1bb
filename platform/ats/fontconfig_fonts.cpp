#include "ats/fontconfig_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform::ats {

FontconfigListing listFontconfigFonts() {
  FontconfigListing listing;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return listing;

  // The configuration's own set holds every font it accepted, as a listing
  // would give them, without the copying and hashing of a pattern listing.
  // A fresh configuration has no application fonts.
  FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    listing.faces[reinterpret_cast<const char*>(file)].push_back(index);
  }
  // Each face once, in the file's order, whatever order the caches kept.
  for (auto& [file, indices] : listing.faces) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  }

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
