/*
 * Finds the cache's path in the user's cache folder, loads the cache from it and saves it there.
 * Loading reads the whole file and hands it to decodeFaceCache; any failure gives an empty cache.
 * Saving encodes first, writes a temporary file beside the target and renames it only after every
 * write and the close succeeded.
 */
#include "ats/face_cache_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::ats {
namespace {

std::string cacheName() {
  return "fontservices/faces-" + std::to_string(kFaceCacheFormat) + ".cache";
}

std::string homeFolder() {
  // A HOME that is unset or relative is passed over for the user's entry in the password database.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return {};
}

// Every folder of the path up to its last slash; only the user may enter the
// ones made here.
bool makeParentFolders(const std::string& path) {
  // Starts after the leading slash, so the root is not made: /a/b/c.cache makes /a and then /a/b.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool writeAll(int descriptor, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // No progress counts as failure, or the loop might never end.
    if (count <= 0) return false;
    written += static_cast<size_t>(count);
  }
  return true;
}

bool readAll(int descriptor, std::string* bytes) {
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  bytes->resize(static_cast<size_t>(status.st_size));
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t count = read(descriptor, bytes->data() + done, bytes->size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;  // the file shrank while it was read
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::string faceCachePath() {
  // XDG_CACHE_HOME counts only as an absolute path; a relative one is ignored.
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome != nullptr && cacheHome[0] == '/')
    return std::string(cacheHome) + "/" + cacheName();
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return home + "/.cache/" + cacheName();
}

FaceCache loadFaceCache(const std::string& path) {
  FaceCache cache;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return cache;
  std::string bytes;
  const bool read = readAll(descriptor, &bytes);
  close(descriptor);
  // The result can be ignored, as decoding leaves the cache empty when it fails.
  if (read) decodeFaceCache(bytes, &cache);
  return cache;
}

bool saveFaceCache(const FaceCache& cache, const std::string& path) {
  if (path.empty() || !makeParentFolders(path)) return false;
  const std::string bytes = encodeFaceCache(cache);
  // In the same folder as the cache, since rename cannot move a file to another file system.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, bytes);
  // close can report a write error that write did not, so it counts before the rename.
  const bool closed = close(descriptor) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::ats
