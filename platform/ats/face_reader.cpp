/*
 * Opens faces inside the locked FreeType library and copies out what the catalogue keeps. Both
 * readFaces overloads go through read, which opens, checks and describes one face at a time;
 * readFaceDetails goes through withFace, which opens a single face without the table check.
 * Handles are local to the callbacks, so faces are closed under the lock too.
 */
#include "ats/face_reader.h"

#include <memory>
#include <new>

#include "ats/face_tables.h"
#include "ats/freetype_library.h"

namespace platform::ats {
namespace {

struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// Reads the faces at the indices, or every face when indices is null.
std::vector<NewFace> read(const FontSource& source, const std::vector<long>* indices) {
  std::vector<NewFace> faces;
  withFreeTypeLibrary([&](FT_Library library) {
    long count = indices != nullptr ? static_cast<long>(indices->size()) : 1;
    for (long i = 0; i < count; ++i) {
      const long index = indices != nullptr ? (*indices)[static_cast<size_t>(i)] : i;
      FT_Error error = 0;
      FaceHandle face(openFaceIn(library, source, index, &error));
      // Short of memory, the data is not known to be no font.
      if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
      if (face == nullptr) continue;
      // Only an opened face tells how many there are, so count starts at 1 and grows here: a
      // collection of 3 goes on to indices 1 and 2. This comes before the table check, so a
      // rejected first face does not hide the others.
      if (indices == nullptr && i == 0) count = face->num_faces;
      if (!tablesRead(face.get())) continue;
      FontSource faceSource = source;
      faceSource.faceIndex = index;
      // The description draws on details->names, so the details must be read first.
      auto details = std::make_shared<FaceDetails>(readFaceDetails(face.get(), source.path));
      FaceDescription description = describeFace(face.get(), details->names, source.path);
      faces.push_back(NewFace{std::move(faceSource), std::move(description), std::move(details)});
    }
  });
  return faces;
}

}  // namespace

std::vector<NewFace> readFaces(const FontSource& source) {
  return read(source, nullptr);
}

std::vector<NewFace> readFaces(const FontSource& source, const std::vector<long>& faceIndices) {
  return read(source, &faceIndices);
}

std::optional<FaceDetails> readFaceDetails(const FontSource& source) {
  std::optional<FaceDetails> details;
  withFace(source, [&](FT_Face face) { details = readFaceDetails(face, source.path); });
  return details;
}

bool withFace(const FontSource& source, const std::function<void(FT_Face)>& use) {
  bool opened = false;
  withFreeTypeLibrary([&](FT_Library library) {
    FaceHandle face(openFaceIn(library, source, source.faceIndex));
    if (face == nullptr) return;
    opened = true;
    use(face.get());
  });
  return opened;
}

}  // namespace platform::ats
