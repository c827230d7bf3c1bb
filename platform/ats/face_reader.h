// Reading faces with FreeType. One FreeType library serves the catalogue;
// FreeType objects may not be used from two threads at once, so every use
// holds its lock, and never while the catalogue's own lock is held.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ats/face_description.h"
#include "ats/font_source.h"

namespace platform::ats {

// A face read from its source, ready to enter the catalogue.
struct NewFace {
  FontSource source;
  FaceDescription face;
};

// Every face of a font file, or of a font image (source.data), with its
// source; empty when FreeType reads none. source.faceIndex is not read.
std::vector<NewFace> readFaces(const FontSource& source);

// The faces at the given indices (as fontconfig lists them); those FreeType
// cannot open are left out.
std::vector<NewFace> readFaces(const FontSource& source, const std::vector<long>& faceIndices);

// Runs use on the opened face of source, under the library's lock; false
// when FreeType cannot open it.
bool withFace(const FontSource& source, const std::function<void(FT_Face)>& use);

}  // namespace platform::ats
