#include "ats/catalogue_instance.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>

#include "ats/directory_watch.h"
#include "ats/face_cache_file.h"
#include "ats/fontconfig_fonts.h"
#include "ats/notification_center.h"
#include "ats/system_fonts.h"

namespace platform::ats {
namespace {

struct Instance {
  Catalogue catalogue;
  // Serialises the updates of the system fonts, which read the catalogue
  // before they change it.
  std::mutex systemUpdates;
  DirectoryWatch* watch = nullptr;
};

Instance& instance();

void notifyWhen(bool changed) {
  if (changed) NotificationCenter::shared().post();
}

void fileWritten(const std::string& path) {
  Instance& shared = instance();
  std::lock_guard<std::mutex> lock(shared.systemUpdates);
  notifyWhen(refreshSystemFile(shared.catalogue, path));
}

void pathRemoved(const std::string& path) {
  Instance& shared = instance();
  std::lock_guard<std::mutex> lock(shared.systemUpdates);
  notifyWhen(forgetSystemPath(shared.catalogue, path));
}

// A directory copied or moved in: it is watched already, the directories
// below it are not. Files written later are reported as they are written.
void collectTree(const std::string& path, std::vector<std::string>* directories,
                 std::vector<std::string>* files) {
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] == '.') continue;
    const std::string child = path + "/" + entry->d_name;
    struct stat status;
    if (stat(child.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      directories->push_back(child);
      collectTree(child, directories, files);
    } else if (S_ISREG(status.st_mode)) {
      files->push_back(child);
    }
  }
  closedir(directory);
}

void directoryAdded(const std::string& path) {
  Instance& shared = instance();
  std::vector<std::string> directories, files;
  collectTree(path, &directories, &files);
  if (shared.watch != nullptr) shared.watch->watch(directories);
  std::lock_guard<std::mutex> lock(shared.systemUpdates);
  bool changed = false;
  for (const std::string& file : files)
    changed = refreshSystemFile(shared.catalogue, file) || changed;
  notifyWhen(changed);
}

Instance* build() {
  auto* shared = new Instance;
  const FontconfigListing listing = listFontconfigFonts();
  // Watching first: what changes while the fonts are read is reported after.
  shared->watch = DirectoryWatch::start(DirectoryEvents{fileWritten, pathRemoved, directoryAdded});
  if (shared->watch != nullptr) shared->watch->watch(listing.directories);
  syncSystemFonts(shared->catalogue, listing, faceCachePath());
  return shared;
}

// Never destroyed: the watch thread may use it until the process ends.
Instance& instance() {
  static Instance* const shared = build();
  return *shared;
}

}  // namespace

Catalogue& sharedCatalogue() {
  return instance().catalogue;
}

bool rescanSystemFonts() {
  Instance& shared = instance();
  const FontconfigListing listing = listFontconfigFonts();
  std::lock_guard<std::mutex> lock(shared.systemUpdates);
  if (shared.watch != nullptr) shared.watch->watch(listing.directories);
  return syncSystemFonts(shared.catalogue, listing, faceCachePath());
}

}  // namespace platform::ats
