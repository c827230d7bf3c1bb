/*
 * Turns lists of design coordinates into small numbers and back, so that other code can carry and
 * compare one integer. Equal lists get the same number, whatever the font, so a number says where
 * a face stands only together with its font. One mutex guards the shared table.
 */
#include "atsui/faces/face_coordinates.h"

#include <cmath>
#include <map>
#include <mutex>

#include FT_MULTIPLE_MASTERS_H

#include "atsui/faces/font_axes.h"
#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

// Every list asked for keeps its number for good: styles ask for few.
struct Interned {
  std::mutex mutex;
  std::map<std::vector<float>, FaceCoordinates> numbers;
  std::vector<std::vector<float>> lists{{}};  // number 0: the font's own
};

Interned& interned() {
  static Interned* const table = new Interned;  // for good: glyphs may outlive statics
  return *table;
}

}  // namespace

FaceCoordinates faceCoordinates(ATSUFontID font, const FontVariations& variations) {
  if (variations.empty()) return kOwnCoordinates;
  std::vector<float> coordinates = designCoordinates(font, variations);
  // Compared after clamping, so a variation that sets an axis to the value the font already has
  // also gives 0 and shares the font's own records.
  if (coordinates.empty() || coordinates == designCoordinates(font, {})) return kOwnCoordinates;
  Interned& table = interned();
  std::lock_guard<std::mutex> lock(table.mutex);
  // The number is the index the list is about to get, so the first one added is 1. The map copies
  // the key, which leaves coordinates free to be moved into lists; both must grow under the same
  // lock to stay in step.
  const auto [at, added] =
      table.numbers.emplace(coordinates, static_cast<FaceCoordinates>(table.lists.size()));
  if (added) table.lists.push_back(std::move(coordinates));
  return at->second;
}

FaceCoordinates styleFaceCoordinates(ATSUStyle style, ATSUFontID font) {
  FontVariations variations;
  readStyle(style, [&](const StyleState& state) { variations = state.variations; });
  return faceCoordinates(font, variations);
}

// Returns a copy, since a list added by another thread may move the stored ones once the lock is
// released.
std::vector<float> designCoordinatesOf(FaceCoordinates coordinates) {
  Interned& table = interned();
  std::lock_guard<std::mutex> lock(table.mutex);
  return coordinates < table.lists.size() ? table.lists[coordinates] : std::vector<float>{};
}

void placeOnAxes(FT_Face face, FaceCoordinates coordinates) {
  if (coordinates == kOwnCoordinates) return;
  std::vector<FT_Fixed> design;
  for (float value : designCoordinatesOf(coordinates)) {
    // FreeType takes 16.16 fixed point: 1.5 becomes 98304.
    design.push_back(static_cast<FT_Fixed>(std::lround(value * 65536.0)));
  }
  FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(design.size()), design.data());
}

}  // namespace platform::atsui
