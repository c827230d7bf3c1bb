/*
 * Gives existing directories a volume number and a directory ID, and leads those numbers back to
 * paths. directoryRef records a directory when it first meets its path and repeats the recorded
 * numbers afterwards. directoryPath resolves only what has been recorded, except for the root,
 * which it records itself. Both share one set of process-wide tables under one mutex, and entries
 * are never removed from them.
 */
#include "files/directory_ids.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace platform::files {
namespace {

constexpr FSVolumeRefNum kFirstVolume = -100;  // volumes count down from here, as on the Mac

struct Tables {
  std::mutex mutex;
  std::map<dev_t, FSVolumeRefNum> volumeOfDevice;
  struct Directory {
    FSVolumeRefNum vRefNum;
    std::string path;
  };
  std::map<SInt32, Directory> byID;
  std::map<std::string, SInt32> idOfPath;
};

Tables& tables() {
  static Tables* const instance = new Tables;  // numbers stay valid until exit
  return *instance;
}

// The caller holds the mutex. Devices are numbered in the order they are met: with two already
// known, the next one gets -100 - 2 = -102.
FSVolumeRefNum volumeLocked(Tables& all, dev_t device) {
  auto found = all.volumeOfDevice.find(device);
  if (found != all.volumeOfDevice.end()) return found->second;
  const auto volume = static_cast<FSVolumeRefNum>(kFirstVolume - all.volumeOfDevice.size());
  all.volumeOfDevice.emplace(device, volume);
  return volume;
}

// IDs 0 and 1 mean no directory and the root's parent, 2 is the root.
SInt32 foldedID(const struct stat& info) {
  const uint64_t inode = static_cast<uint64_t>(info.st_ino);
  const uint64_t device = static_cast<uint64_t>(info.st_dev) * 0x9E3779B97F4A7C15ull;
  // Both halves of the inode and the mixed upper half of the device go into 32 bits, so equal
  // inodes on two devices tend to get different IDs.
  const auto folded = static_cast<uint32_t>(inode ^ (inode >> 32) ^ (device >> 32));
  const SInt32 id = static_cast<SInt32>(folded & 0x7FFFFFFF);
  // Results 0, 1 and 2 move to 3, 4 and 5, which keeps the reserved IDs free.
  return id <= fsRtDirID ? id + fsRtDirID + 1 : id;
}

// Wraps from the largest ID to 3, so the search for a free ID also stays clear of the reserved
// ones.
SInt32 nextID(SInt32 id) {
  return id == 0x7FFFFFFF ? fsRtDirID + 1 : id + 1;
}

bool isDirectory(const std::string& path, struct stat* info) {
  return stat(path.c_str(), info) == 0 && S_ISDIR(info->st_mode);
}

}  // namespace

std::optional<DirectoryRef> directoryRef(const std::string& canonicalDirectory) {
  struct stat info;
  if (!isDirectory(canonicalDirectory, &info)) return std::nullopt;
  Tables& all = tables();
  std::lock_guard<std::mutex> lock(all.mutex);
  const FSVolumeRefNum volume = volumeLocked(all, info.st_dev);
  auto known = all.idOfPath.find(canonicalDirectory);
  // A path met before keeps its ID, even if the directory now there has another inode.
  if (known != all.idOfPath.end())
    return DirectoryRef{all.byID[known->second].vRefNum, known->second};
  SInt32 id = canonicalDirectory == "/" ? fsRtDirID : foldedID(info);
  while (all.byID.count(id) != 0) id = nextID(id);  // a folding collision
  all.byID.emplace(id, Tables::Directory{volume, canonicalDirectory});
  all.idOfPath.emplace(canonicalDirectory, id);
  return DirectoryRef{volume, id};
}

OSErr directoryPath(FSVolumeRefNum vRefNum, SInt32 dirID, std::string* path) {
  // This has to come before the lock below, because directoryRef takes the same mutex and
  // std::mutex is not recursive.
  if (dirID == fsRtDirID) directoryRef("/");  // the root is known without being met first
  Tables& all = tables();
  {
    std::lock_guard<std::mutex> lock(all.mutex);
    bool volumeKnown = false;
    for (const auto& [device, volume] : all.volumeOfDevice) volumeKnown |= volume == vRefNum;
    if (!volumeKnown) return nsvErr;
    auto found = all.byID.find(dirID);
    // An ID recorded on another volume counts as not found, so both numbers must belong together.
    if (found == all.byID.end() || found->second.vRefNum != vRefNum) return dirNFErr;
    *path = found->second.path;
  }
  // The table may remember a directory that has since been deleted, so the disk is asked again,
  // after the lock is released.
  struct stat info;
  return isDirectory(*path, &info) ? noErr : dirNFErr;
}

FSVolumeRefNum rootVolume() {
  const std::optional<DirectoryRef> root = directoryRef("/");
  return root ? root->vRefNum : 0;
}

}  // namespace platform::files
