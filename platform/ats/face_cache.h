// What the catalogue knows of each system face (face_description.h), kept
// from one process to the next so that a process starts without opening
// every font file: the faces of each file by its path, with the size and
// modification time the file had when they were read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ats/face_description.h"
#include "ats/file_stamp.h"

namespace platform::ats {

struct CachedFace {
  long faceIndex = 0;
  FaceDescription face;
};

struct CachedFile {
  FileStamp stamp;
  std::vector<CachedFace> faces;
};

using FaceCache = std::unordered_map<std::string, CachedFile>;

// Raised with every change to the cache's layout or to how a face is
// described: a cache of another format is read as none, and is kept in a
// file of another name (face_cache_file.h), so that programs built with
// either can share a machine.
constexpr uint32_t kFaceCacheFormat = 4;

// The cache as bytes, and back. Decoding checks every field: false (and an
// empty cache) for data that is damaged, cut short, of another format or
// written with other versions of FreeType or fontconfig.
std::string encodeFaceCache(const FaceCache& cache);
bool decodeFaceCache(std::string_view bytes, FaceCache* cache);

}  // namespace platform::ats
