/*
 * Turns inotify events into calls on the DirectoryEvents functions. start opens the descriptor and
 * detaches a thread that reads events in batches and dispatches them one by one. directories_ maps
 * each watch number back to its path; the mutex guards it because watch may be called from other
 * threads. The functions run on the reading thread, so a slow one delays later events.
 */
#include "ats/directory_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace platform::ats {
namespace {

// IN_ONLYDIR is a flag, not an event: it makes adding a watch fail for a path that is not a
// directory. IN_CREATE is wanted only for new subdirectories.
constexpr uint32_t kWatchedEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                                    IN_CREATE | IN_DELETE_SELF | IN_ONLYDIR;

}  // namespace

DirectoryWatch::DirectoryWatch(int descriptor, DirectoryEvents events)
    : descriptor_(descriptor), events_(std::move(events)) {}

DirectoryWatch* DirectoryWatch::start(DirectoryEvents events) {
  const int descriptor = inotify_init1(IN_CLOEXEC);
  if (descriptor < 0) return nullptr;
  // Never destroyed: its thread reads until the process ends.
  auto* watch = new DirectoryWatch(descriptor, std::move(events));
  try {
    std::thread(&DirectoryWatch::readForever, watch).detach();
  } catch (const std::system_error&) {
    close(descriptor);
    delete watch;
    return nullptr;
  }
  return watch;
}

void DirectoryWatch::watch(const std::vector<std::string>& directories) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& directory : directories) {
    const int watch = inotify_add_watch(descriptor_, directory.c_str(), kWatchedEvents);
    if (watch >= 0) directories_[watch] = directory;  // the same number when already watched
  }
}

// A directory moved elsewhere keeps its watches: they would report its new
// place under the old name.
void DirectoryWatch::unwatch(const std::string& directory) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The trailing slash keeps siblings apart: unwatching /fonts/a also drops /fonts/a/b but leaves
  // /fonts/ab alone.
  const std::string below = directory + "/";
  for (auto it = directories_.begin(); it != directories_.end();) {
    if (it->second == directory || it->second.compare(0, below.size(), below) == 0) {
      inotify_rm_watch(descriptor_, it->first);
      it = directories_.erase(it);
    } else {
      ++it;
    }
  }
}

void DirectoryWatch::readForever() {
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t length = read(descriptor_, buffer, sizeof buffer);
    // A signal only interrupts the read, so it is tried again. Any other error, or an empty read,
    // ends the thread and with it all reports.
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) return;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      // Events vary in size: len counts the name with its padding, and is 0 when the event
      // concerns the watched directory itself.
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      dispatch(event->wd, event->mask, event->len != 0 ? std::string(event->name) : std::string());
    }
  }
}

void DirectoryWatch::dispatch(int descriptor, uint32_t mask, const std::string& name) {
  std::string directory;
  {
    // The lock covers only the lookup. It must be released before the calls below, since watch,
    // unwatch and a directoryAdded function that adds subdirectories all take the same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = directories_.find(descriptor);
    if (found == directories_.end()) return;
    directory = found->second;
    // The kernel sends IN_IGNORED unasked when a watch ends. The entry must go then, as its number
    // no longer stands for this directory.
    if (mask & (IN_DELETE_SELF | IN_IGNORED)) directories_.erase(found);
  }
  if (mask & IN_DELETE_SELF) {
    // A deleted subdirectory can be reported twice, here and through its parent's IN_DELETE, so
    // pathRemoved must accept a path that is already gone.
    events_.pathRemoved(directory);
    return;
  }
  if (name.empty() || name[0] == '.') return;
  const std::string path = directory + "/" + name;
  if (mask & IN_ISDIR) {
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
      // Watched before it is reported, so that a file written while directoryAdded lists the
      // contents still raises an event.
      watch({path});
      events_.directoryAdded(path);
    } else if (mask & (IN_DELETE | IN_MOVED_FROM)) {
      unwatch(path);
      events_.pathRemoved(path);
    }
    return;
  }
  // A new file is reported once written and closed, not when created empty.
  if (mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) events_.fileWritten(path);
  if (mask & (IN_DELETE | IN_MOVED_FROM)) events_.pathRemoved(path);
}

}  // namespace platform::ats
