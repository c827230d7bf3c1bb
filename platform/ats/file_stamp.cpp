/*
 * Stamps a regular file, following symbolic links, with its size and modification time; on failure
 * the caller's stamp is left untouched.
 */
#include "ats/file_stamp.h"

#include <sys/stat.h>

namespace platform::ats {

bool stampOf(const std::string& path, FileStamp* stamp) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp->modified =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp->size = static_cast<int64_t>(status.st_size);
  return true;
}

}  // namespace platform::ats
