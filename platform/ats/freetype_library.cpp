/*
 * Creates one FreeType library on first use and lends it to callbacks under a single mutex.
 * openFaceIn takes no lock and belongs inside such a callback, while openFreeTypeFace and
 * closeFreeTypeFace lock for themselves. The mutex is not recursive, so calling those two, or
 * withFreeTypeLibrary again, from inside a callback would deadlock.
 */
#include "ats/freetype_library.h"

#include <cstdlib>
#include <mutex>

#include FT_MODULE_H

#include "ats/font_file_stream.h"
#include "framework/allocation_failures.h"

namespace platform::ats {
namespace {

// FreeType's allocations go through the test controls as the library's own do.
void* allocate(FT_Memory, long size) {
  if (framework::allocationShouldFail()) return nullptr;
  return std::malloc(static_cast<size_t>(size));
}
void release(FT_Memory, void* block) {
  std::free(block);
}
void* reallocate(FT_Memory, long, long size, void* block) {
  // As with realloc itself, a null result leaves the old block valid and still FreeType's to
  // release.
  if (framework::allocationShouldFail()) return nullptr;
  return std::realloc(block, static_cast<size_t>(size));
}

struct Library {
  std::mutex mutex;
  // FreeType keeps a pointer to this record and allocates through it for the library's whole life,
  // so it must stay at one address.
  FT_MemoryRec_ memory{nullptr, allocate, release, reallocate};
  FT_Library library = nullptr;
  Library() {
    if (FT_New_Library(&memory, &library) != 0) {
      // The instance is made only once, so after a failed start withFreeTypeLibrary returns false
      // for the rest of the process.
      library = nullptr;
      return;
    }
    // FT_New_Library registers no modules; without this call there would be no font drivers to
    // open a face with.
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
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

FT_Face openFaceIn(FT_Library library, const FontSource& source, long faceIndex, FT_Error* error) {
  FT_Face face = nullptr;
  FT_Error opened = 0;
  if (source.fromMemory()) {
    opened = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(source.data->data()),
                                static_cast<FT_Long>(source.data->size()), faceIndex, &face);
  } else if (FT_Stream stream = openFileStream(source.path)) {
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // FreeType closes the stream when the face goes, and when it cannot open one.
    opened = FT_Open_Face(library, &args, faceIndex, &face);
  } else {
    opened = FT_Err_Cannot_Open_Resource;
  }
  if (error != nullptr) *error = opened;
  return opened == 0 ? face : nullptr;
}

FT_Face openFreeTypeFace(const FontSource& source, long faceIndex) {
  FT_Face face = nullptr;
  // When the library did not start, the callback never runs and face stays null.
  withFreeTypeLibrary([&](FT_Library library) { face = openFaceIn(library, source, faceIndex); });
  return face;
}

void closeFreeTypeFace(FT_Face face) {
  if (face == nullptr) return;
  withFreeTypeLibrary([face](FT_Library) { FT_Done_Face(face); });
}

}  // namespace platform::ats
