// Watches font directories with inotify on a thread of its own, and reports
// files that were written, moved in, removed or moved out, and directories
// that appeared. Names beginning with '.' are ignored, as fontconfig ignores
// them (copying tools write such temporaries and rename them at the end).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::ats {

struct DirectoryEvents {
  std::function<void(const std::string& path)> fileWritten;
  std::function<void(const std::string& path)> pathRemoved;     // a file or a directory
  std::function<void(const std::string& path)> directoryAdded;  // already watched
};

class DirectoryWatch {
 public:
  // nullptr when inotify or the thread is not available.
  static DirectoryWatch* start(DirectoryEvents events);

  // Adds the directories not watched yet; those that do not exist are skipped.
  void watch(const std::vector<std::string>& directories);
  // Stops watching the directory and those below it.
  void unwatch(const std::string& directory);

 private:
  DirectoryWatch(int descriptor, DirectoryEvents events);
  void readForever();
  void dispatch(int descriptor, uint32_t mask, const std::string& name);

  const int descriptor_;
  const DirectoryEvents events_;
  std::mutex mutex_;
  std::unordered_map<int, std::string> directories_;  // by watch descriptor
};

}  // namespace platform::ats
