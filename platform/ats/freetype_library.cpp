#include "ats/freetype_library.h"

#include <mutex>

#include "ats/font_file_stream.h"

namespace platform::ats {
namespace {

struct Library {
  std::mutex mutex;
  FT_Library library = nullptr;
  Library() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

// Never destroyed: faces may still close while the process exits.
Library& sharedLibrary() {
  static Library* const instance = new Library;
  return *instance;
}

}  // namespace

bool withFreeTypeLibrary(const std::function<void(FT_Library)>& use) {
  Library& shared = sharedLibrary();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (shared.library == nullptr) return false;
  use(shared.library);
  return true;
}

FT_Face openFaceIn(FT_Library library, const FontSource& source, long faceIndex) {
  FT_Face face = nullptr;
  if (source.fromMemory()) {
    const FT_Error error =
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(source.data->data()),
                           static_cast<FT_Long>(source.data->size()), faceIndex, &face);
    return error == 0 ? face : nullptr;
  }
  FT_Stream stream = openFileStream(source.path);
  if (stream == nullptr) return nullptr;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes the stream when the face goes, and when it cannot open one.
  return FT_Open_Face(library, &args, faceIndex, &face) == 0 ? face : nullptr;
}

FT_Face openFreeTypeFace(const FontSource& source, long faceIndex) {
  FT_Face face = nullptr;
  withFreeTypeLibrary([&](FT_Library library) { face = openFaceIn(library, source, faceIndex); });
  return face;
}

void closeFreeTypeFace(FT_Face face) {
  if (face == nullptr) return;
  withFreeTypeLibrary([face](FT_Library) { FT_Done_Face(face); });
}

}  // namespace platform::ats
