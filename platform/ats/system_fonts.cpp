#include "ats/system_fonts.h"

#include <algorithm>
#include <optional>

#include "ats/face_cache_file.h"

namespace platform::ats {
namespace {

FileStamp stampOfContainer(const Catalogue& catalogue, ATSFontContainerRef ref) {
  FileStamp stamp;
  catalogue.withContainer(ref, [&](const Container& container) { stamp = container.stamp; });
  return stamp;
}

NewContainer systemContainer(const std::string& path, const FileStamp& stamp,
                             std::vector<NewFace> faces) {
  return NewContainer{Origin::System, path, stamp, std::move(faces)};
}

bool applied(Catalogue& catalogue, CatalogueChange change) {
  if (change.removals.empty() && change.additions.empty()) return false;
  return catalogue.apply(std::move(change)).changedAnything();
}

// The faces at the indices as the cache describes them, in the order of the
// indices; nullopt unless it describes them all for the file as it is now.
std::optional<std::vector<NewFace>> cachedFaces(const FaceCache& cache, const std::string& path,
                                                const FileStamp& stamp,
                                                const std::vector<long>& faceIndices) {
  auto file = cache.find(path);
  if (file == cache.end() || !(file->second.stamp == stamp)) return std::nullopt;
  std::vector<NewFace> faces;
  faces.reserve(faceIndices.size());
  for (long index : faceIndices) {
    const auto& cached = file->second.faces;
    auto face = std::find_if(cached.begin(), cached.end(),
                             [index](const CachedFace& entry) { return entry.faceIndex == index; });
    if (face == cached.end()) return std::nullopt;
    faces.push_back(NewFace{FontSource{path, nullptr, index}, face->face, nullptr});
  }
  return faces;
}

CachedFile cacheEntry(const FileStamp& stamp, const std::vector<NewFace>& faces) {
  CachedFile file{stamp, {}};
  for (const NewFace& face : faces) file.faces.push_back({face.source.faceIndex, face.face});
  return file;
}

// The face cache of a sync: loaded when the first file needs describing,
// written back when files were read to describe them.
class SyncCache {
 public:
  explicit SyncCache(std::string path) : path_(std::move(path)) {}

  std::vector<NewFace> faces(const std::string& path, const FileStamp& stamp,
                             const std::vector<long>& faceIndices) {
    if (!loaded_ && !path_.empty()) cache_ = loadFaceCache(path_);
    loaded_ = true;
    if (auto cached = cachedFaces(cache_, path, stamp, faceIndices)) return std::move(*cached);
    std::vector<NewFace> faces = readFaces(FontSource{path, nullptr, 0}, faceIndices);
    if (faces.empty()) {
      changed_ = cache_.erase(path) != 0 || changed_;
    } else {
      cache_[path] = cacheEntry(stamp, faces);
      changed_ = true;
    }
    return faces;
  }

  // Files that changed or went away since they were cached are left out.
  void save() {
    if (path_.empty() || !changed_) return;
    for (auto file = cache_.begin(); file != cache_.end();) {
      FileStamp now;
      const bool current = stampOf(file->first, &now) && now == file->second.stamp;
      file = current ? std::next(file) : cache_.erase(file);
    }
    saveFaceCache(cache_, path_);
  }

 private:
  std::string path_;
  FaceCache cache_;
  bool loaded_ = false;
  bool changed_ = false;
};

}  // namespace

bool syncSystemFonts(Catalogue& catalogue, const FontconfigListing& listing,
                     const std::string& cachePath) {
  const auto current = catalogue.systemFiles();
  SyncCache cache(cachePath);
  CatalogueChange change;
  for (const auto& [path, faceIndices] : listing.faces) {
    FileStamp stamp;
    if (!stampOf(path, &stamp)) continue;
    auto known = current.find(path);
    if (known != current.end()) {
      if (stampOfContainer(catalogue, known->second) == stamp) continue;
      change.removals.push_back(known->second);
    }
    change.additions.push_back(systemContainer(path, stamp, cache.faces(path, stamp, faceIndices)));
  }
  for (const auto& [path, container] : current) {
    if (listing.faces.count(path) == 0) change.removals.push_back(container);
  }
  cache.save();
  return applied(catalogue, std::move(change));
}

bool refreshSystemFile(Catalogue& catalogue, const std::string& path) {
  const auto current = catalogue.systemFiles();
  auto known = current.find(path);
  FileStamp stamp;
  const bool exists = stampOf(path, &stamp);
  CatalogueChange change;
  if (known != current.end()) {
    if (exists && stampOfContainer(catalogue, known->second) == stamp) return false;
    change.removals.push_back(known->second);
  }
  if (exists) {
    change.additions.push_back(
        systemContainer(path, stamp, readFaces(FontSource{path, nullptr, 0})));
  }
  return applied(catalogue, std::move(change));
}

bool forgetSystemPath(Catalogue& catalogue, const std::string& path) {
  CatalogueChange change;
  const std::string below = path + "/";
  for (const auto& [file, container] : catalogue.systemFiles()) {
    if (file == path || file.compare(0, below.size(), below) == 0) {
      change.removals.push_back(container);
    }
  }
  return applied(catalogue, std::move(change));
}

}  // namespace platform::ats
