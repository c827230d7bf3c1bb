/*
 * Keeps canonical paths in a process-wide table and lets an FSRef carry a path's position there.
 * makeFSRef adds a path once and reuses its position later, and pathOfFSRef checks the bytes
 * before it looks the position up. The table lives in memory, so a reference means nothing to
 * another process or a later run.
 */
#include "files/fsref_table.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace platform::files {
namespace {

constexpr UInt32 kMagic = 0x46537266;  // 'FSrf'

struct Layout {
  UInt32 magic;
  UInt32 index;  // 1-based position in the table
  UInt32 check;
};
static_assert(sizeof(Layout) <= sizeof(FSRef), "the reference fits in an FSRef");

// Unsigned arithmetic wraps, so an index gives the same value both when a reference is made and
// when it is checked.
UInt32 checkOf(UInt32 index) {
  return (index * 2654435761u) ^ 0x5A17C3E9u;
}

struct PathTable {
  std::mutex mutex;
  std::deque<std::string> paths;
  std::map<std::string, UInt32, std::less<>> indexOf;
};

PathTable& table() {
  static PathTable* const instance = new PathTable;  // references stay valid until exit
  return *instance;
}

}  // namespace

void makeFSRef(const std::string& canonicalPath, FSRef* ref) {
  PathTable& all = table();
  UInt32 index;
  {
    std::lock_guard<std::mutex> lock(all.mutex);
    auto found = all.indexOf.find(canonicalPath);
    if (found != all.indexOf.end()) {
      index = found->second;
    } else {
      all.paths.push_back(canonicalPath);
      // The size after the insertion is the 1-based position: the first path gets 1, and 0 is
      // never handed out.
      index = static_cast<UInt32>(all.paths.size());
      all.indexOf.emplace(canonicalPath, index);
    }
  }
  const Layout layout{kMagic, index, checkOf(index)};
  // pathOfFSRef requires the bytes after the layout to be zero, and equal paths must give equal
  // bytes.
  std::memset(ref, 0, sizeof *ref);
  std::memcpy(ref->hidden, &layout, sizeof layout);
}

OSErr pathOfFSRef(const FSRef* ref, std::string* path) {
  Layout layout;
  std::memcpy(&layout, ref->hidden, sizeof layout);
  if (layout.magic != kMagic || layout.check != checkOf(layout.index)) return errFSBadFSRef;
  for (size_t i = sizeof layout; i < sizeof ref->hidden; ++i) {
    if (ref->hidden[i] != 0) return errFSBadFSRef;
  }
  PathTable& all = table();
  std::lock_guard<std::mutex> lock(all.mutex);
  // The index must be in range before 1 is subtracted to reach the 0-based deque.
  if (layout.index == 0 || layout.index > all.paths.size()) return errFSBadFSRef;
  *path = all.paths[layout.index - 1];
  return noErr;
}

}  // namespace platform::files
