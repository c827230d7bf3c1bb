/*
 * Brings the catalogue's system containers into line with the files on disk, for a whole listing
 * or for one path. Each entry point takes a snapshot of the catalogue's system files, compares
 * file stamps where it needs to, and gathers removals and additions into one change that goes to
 * the catalogue in a single call. A file whose content changed is a removal of its old container
 * together with an addition of a new one. Only the sync of a whole listing goes through the face
 * cache; the refresh of one file reads it directly and leaves the cache alone.
 */
#include "ats/system_fonts.h"

#include <algorithm>
#include <optional>

#include "ats/face_cache_file.h"

namespace platform::ats {
namespace {

// The stamp is copied out within the callback, so nothing refers to the container afterwards. It
// stays a default stamp if the callback is not run.
FileStamp stampOfContainer(const Catalogue& catalogue, ATSFontContainerRef ref) {
  FileStamp stamp;
  catalogue.withContainer(ref, [&](const Container& container) { stamp = container.stamp; });
  return stamp;
}

NewContainer systemContainer(const std::string& path, const FileStamp& stamp,
                             std::vector<NewFace> faces) {
  return NewContainer{Origin::System, path, stamp, std::move(faces)};
}

// An empty change never reaches the catalogue and counts as no change.
bool applied(Catalogue& catalogue, CatalogueChange change) {
  if (change.removals.empty() && change.additions.empty()) return false;
  return catalogue.apply(std::move(change)).changedAnything();
}

// A listed file to read, as it is now.
struct ListedFile {
  // Both pointers lead into the listing's map, so the listing must outlive these entries.
  const std::string* path;
  FileStamp stamp;
  const std::vector<long>* faceIndices;
};

// The cached faces at the file's indices, in their order; null unless the
// cache describes them all for the file as it is now.
std::vector<CachedFace*> cachedFaces(FaceCache& cache, const ListedFile& listed) {
  // The result points into the cache's own entries. One missing index rejects the whole file: with
  // indices 0 and 2 wanted and 0 and 1 cached, the list comes back empty and the file is read
  // again.
  auto file = cache.find(*listed.path);
  if (file == cache.end() || !(file->second.stamp == listed.stamp)) return {};
  std::vector<CachedFace*> faces;
  for (long index : *listed.faceIndices) {
    auto& cached = file->second.faces;
    auto face = std::find_if(cached.begin(), cached.end(),
                             [index](const CachedFace& entry) { return entry.faceIndex == index; });
    if (face == cached.end()) return {};
    faces.push_back(&*face);
  }
  return faces;
}

// Copies the descriptions, because the faces themselves are moved on into the catalogue change.
CachedFile cacheEntry(const FileStamp& stamp, const std::vector<NewFace>& faces) {
  CachedFile file{stamp, {}};
  for (const NewFace& face : faces) file.faces.push_back({face.source.faceIndex, face.face});
  return file;
}

// The faces of the listed files: described by the face cache at cachePath
// where it has them, else read from the files, and the cache written anew.
// When the cache has every file, nothing is written and its descriptions
// move into the faces instead of being copied.
std::vector<std::vector<NewFace>> facesOf(const std::vector<ListedFile>& files,
                                          const std::string& cachePath) {
  FaceCache cache = cachePath.empty() || files.empty() ? FaceCache{} : loadFaceCache(cachePath);
  std::vector<std::vector<CachedFace*>> cached;
  cached.reserve(files.size());
  for (const ListedFile& file : files) cached.push_back(cachedFaces(cache, file));
  // Also true when there are no files at all, so that case writes nothing either.
  const bool complete =
      std::none_of(cached.begin(), cached.end(), [](const auto& faces) { return faces.empty(); });
  std::vector<std::vector<NewFace>> faces(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& path = *files[i].path;
    if (!cached[i].empty()) {
      for (CachedFace* face : cached[i]) {
        // Moving empties the cache's entry, which is harmless only because a complete cache is not
        // saved. Otherwise the entry is still to be written below and must be copied.
        FaceDescription description = complete ? std::move(face->face) : face->face;
        faces[i].push_back(
            NewFace{FontSource{path, nullptr, face->faceIndex}, std::move(description), nullptr});
      }
      continue;
    }
    faces[i] = readFaces(FontSource{path, nullptr, 0}, *files[i].faceIndices);
    // A file that yielded no faces loses any outdated entry, so it is read again next time.
    if (faces[i].empty()) {
      cache.erase(path);
    } else {
      cache[path] = cacheEntry(files[i].stamp, faces[i]);
    }
  }
  if (!complete && !cachePath.empty()) {
    // Files that changed or went away since they were cached are left out.
    for (auto file = cache.begin(); file != cache.end();) {
      FileStamp now;
      // Judged by the stamp alone, so an unchanged file outside this listing keeps its entry. A
      // file rewritten after it was stamped for this sync fails the comparison and is not saved
      // with an outdated description.
      const bool current = stampOf(file->first, &now) && now == file->second.stamp;
      file = current ? std::next(file) : cache.erase(file);
    }
    saveFaceCache(cache, cachePath);
  }
  return faces;
}

}  // namespace

// For example, with a and b listed and the catalogue holding an older b and c, the change removes
// b and c and adds a and b.
bool syncSystemFonts(Catalogue& catalogue, const FontconfigListing& listing,
                     const std::string& cachePath) {
  const auto current = catalogue.systemFiles();
  CatalogueChange change;
  std::vector<ListedFile> files;
  for (const auto& [path, faceIndices] : listing.faces) {
    FileStamp stamp;
    // A listed file that cannot be stamped is not added, and a container it already has stays,
    // since the last loop removes only paths absent from the listing.
    if (!stampOf(path, &stamp)) continue;
    auto known = current.find(path);
    if (known != current.end()) {
      if (stampOfContainer(catalogue, known->second) == stamp) continue;
      change.removals.push_back(known->second);
    }
    files.push_back(ListedFile{&path, stamp, &faceIndices});
  }
  std::vector<std::vector<NewFace>> faces = facesOf(files, cachePath);
  for (size_t i = 0; i < files.size(); ++i) {
    // facesOf answers in the order of files, so the same index pairs a file with its faces.
    change.additions.push_back(
        systemContainer(*files[i].path, files[i].stamp, std::move(faces[i])));
  }
  for (const auto& [path, container] : current) {
    if (listing.faces.count(path) == 0) change.removals.push_back(container);
  }
  return applied(catalogue, std::move(change));
}

// A known file with the same stamp ends here without being read. A known file that is gone is only
// removed, and an unknown one that does not exist leaves the change empty.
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
  // The slash keeps siblings apart: forgetting /fonts/a takes /fonts/a/x.ttf but not
  // /fonts/ab.ttf.
  const std::string below = path + "/";
  for (const auto& [file, container] : catalogue.systemFiles()) {
    if (file == path || file.compare(0, below.size(), below) == 0) {
      change.removals.push_back(container);
    }
  }
  return applied(catalogue, std::move(change));
}

}  // namespace platform::ats
