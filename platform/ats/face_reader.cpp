#include "ats/face_reader.h"

#include <memory>
#include <mutex>

namespace platform::ats {
namespace {

struct Library {
  std::mutex mutex;
  FT_Library library = nullptr;
  Library() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

// Never destroyed: faces may still be read while the process exits.
Library& sharedLibrary() {
  static Library* const instance = new Library;
  return *instance;
}

using FaceHandle = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

FaceHandle openFace(FT_Library library, const FontSource& source, long index) {
  FT_Face face = nullptr;
  const FT_Error error =
      source.data != nullptr
          ? FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(source.data->data()),
                               static_cast<FT_Long>(source.data->size()), index, &face)
          : FT_New_Face(library, source.path.c_str(), index, &face);
  return FaceHandle(error == 0 ? face : nullptr, &FT_Done_Face);
}

std::string leafName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the faces at the indices, or every face when indices is null.
std::vector<NewFace> read(const FontSource& source, const std::vector<long>* indices) {
  Library& shared = sharedLibrary();
  std::lock_guard<std::mutex> lock(shared.mutex);
  std::vector<NewFace> faces;
  if (shared.library == nullptr) return faces;
  const std::string fallbackName = source.path.empty() ? "Untitled" : leafName(source.path);
  long count = indices != nullptr ? static_cast<long>(indices->size()) : 1;
  for (long i = 0; i < count; ++i) {
    const long index = indices != nullptr ? (*indices)[static_cast<size_t>(i)] : i;
    FaceHandle face = openFace(shared.library, source, index);
    if (face == nullptr) continue;
    if (indices == nullptr && i == 0) count = face->num_faces;
    FontSource faceSource = source;
    faceSource.faceIndex = index;
    faces.push_back(NewFace{std::move(faceSource), describeFace(face.get(), fallbackName)});
  }
  return faces;
}

}  // namespace

std::vector<NewFace> readFaces(const FontSource& source) {
  return read(source, nullptr);
}

std::vector<NewFace> readFaces(const FontSource& source, const std::vector<long>& faceIndices) {
  return read(source, &faceIndices);
}

bool withFace(const FontSource& source, const std::function<void(FT_Face)>& use) {
  Library& shared = sharedLibrary();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (shared.library == nullptr) return false;
  FaceHandle face = openFace(shared.library, source, source.faceIndex);
  if (face == nullptr) return false;
  use(face.get());
  return true;
}

}  // namespace platform::ats
