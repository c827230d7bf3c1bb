// Reading faces with FreeType. One FreeType library serves the catalogue;
// FreeType objects may not be used from two threads at once, so every use
// holds its lock, and never while the catalogue's own lock is held.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ats/face_description.h"
#include "ats/font_source.h"

namespace platform::ats {

// A face ready to enter the catalogue; details is null when they were not
// read (a face described by the face cache), to be read when asked for.
struct NewFace {
  FontSource source;
  FaceDescription face;
  std::shared_ptr<const FaceDetails> details;
};

// Every face of a font file, or of a font image (source.data), with its
// source; empty when FreeType reads none. source.faceIndex is not read.
std::vector<NewFace> readFaces(const FontSource& source);

// The faces at the given indices (as fontconfig lists them); those FreeType
// cannot open are left out.
std::vector<NewFace> readFaces(const FontSource& source, const std::vector<long>& faceIndices);

// The name records and metrics of the face at source.faceIndex; nullopt when
// FreeType cannot open it.
std::optional<FaceDetails> readFaceDetails(const FontSource& source);

// Runs use on the opened face of source, under the library's lock; false
// when FreeType cannot open it.
bool withFace(const FontSource& source, const std::function<void(FT_Face)>& use);

}  // namespace platform::ats
