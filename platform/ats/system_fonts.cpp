/*
 * Brings the catalogue's system containers into line with the font files on disk. Each entry point
 * compares file stamps or paths with systemFiles(), gathers removals and additions in one
 * CatalogueChange, and returns whether applying it changed anything. A modified file is a removal
 * plus an addition in the same change.
 */
#include "ats/system_fonts.h"

#include <sys/stat.h>

namespace platform::ats {
namespace {

bool stampOf(const std::string& path, FileStamp* stamp) {
  struct stat status;
  // Directories and other non-regular files count as absent.
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  // Nanoseconds in one number: 5 s and 7 ns give 5000000007.
  stamp->modified =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp->size = static_cast<int64_t>(status.st_size);
  return true;
}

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
  // Nothing to do means the catalogue is not touched at all.
  if (change.removals.empty() && change.additions.empty()) return false;
  return catalogue.apply(std::move(change)).changedAnything();
}

}  // namespace

bool syncSystemFonts(Catalogue& catalogue, const FontconfigListing& listing) {
  const auto current = catalogue.systemFiles();
  CatalogueChange change;
  for (const auto& [path, faceIndices] : listing.faces) {
    FileStamp stamp;
    // A listed file that cannot be examined is passed over, and a container already known for it
    // stays, since the loop below removes only unlisted paths.
    if (!stampOf(path, &stamp)) continue;
    auto known = current.find(path);
    if (known != current.end()) {
      // An equal stamp spares reading the faces again.
      if (stampOfContainer(catalogue, known->second) == stamp) continue;
      change.removals.push_back(known->second);
    }
    change.additions.push_back(
        systemContainer(path, stamp, readFaces(FontSource{path, nullptr, 0}, faceIndices)));
  }
  for (const auto& [path, container] : current) {
    if (listing.faces.count(path) == 0) change.removals.push_back(container);
  }
  return applied(catalogue, std::move(change));
}

bool refreshSystemFile(Catalogue& catalogue, const std::string& path) {
  const auto current = catalogue.systemFiles();
  auto known = current.find(path);
  FileStamp stamp;
  const bool exists = stampOf(path, &stamp);
  CatalogueChange change;
  if (known != current.end()) {
    // A vanished file goes on to the removal; one neither known nor present yields an empty
    // change.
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
  // The slash keeps siblings out: forgetting /a/fonts takes /a/fonts/x.ttf but leaves
  // /a/fonts2/x.ttf.
  const std::string below = path + "/";
  for (const auto& [file, container] : catalogue.systemFiles()) {
    if (file == path || file.compare(0, below.size(), below) == 0) {
      change.removals.push_back(container);
    }
  }
  return applied(catalogue, std::move(change));
}

}  // namespace platform::ats
