// Activates a font file for this process, prints the change notification and
// the fonts the file brought, then deactivates it and prints the notification
// again:   activate_font FONT-FILE
#include <host/host.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <string>

namespace {

// Counts Changed events, which arrive on a thread of the font services.
class ChangeWatch {
 public:
  // Subscribes first and calls Create second, so the handler is in place before events can start.
  // The handler captures this and runs on another thread, hence the lock around the count.
  explicit ChangeWatch(host::Runtime& rt) : notification_(rt.create("ATSFontNotificationVXN")) {
    notification_.on("Changed", [this](host::Object&, const std::vector<host::Value>&) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++changes_;
      changed_.notify_all();
      return host::Value();
    });
    notification_.call("Create", {0});
    host::requireNoError(notification_, "Create");
  }
  // Closing here, in the destructor's body, matters: members die in reverse order, so mutex_ and
  // changed_ go before notification_, and a late event would otherwise lock a dead mutex.
  ~ChangeWatch() { notification_.call("Close"); }  // no event reaches us after this

  // Waits until more than `seen` changes have arrived; false after 10 s.
  bool waitBeyond(int seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before sleeping, so a change counted before this call returns true
    // at once; spurious wakeups just test it again.
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return changes_ > seen; });
  }
  int changes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_;
  }

 private:
  host::Object notification_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int changes_ = 0;
};

// Walks the whole catalogue and keeps the fonts whose file matches; one file may bring several.
void printFontsOf(host::Runtime& rt, const std::string& file) {
  host::Object fonts = rt.create("ATSFontIteratorVXN");
  fonts.set("Release", true);
  for (host::Object font = fonts.call("NextFont").asObject(); !font.isNil();
       font = fonts.call("NextFont").asObject()) {
    host::Object folderItem = font.call("File").asObject();
    // The match is exact text, so callers pass a path from folderItemPath(), not the raw argument.
    if (!folderItem.isNil() && folderItem.folderItemPath() == file) {
      std::cout << "font: " << font.get("Name").asText() << " ("
                << font.get("PostscriptName").asText() << ")\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: activate_font FONT-FILE\n";
    return 2;
  }
  try {
    host::Runtime rt;
    rt.loadBundle(host::bundlePath("FontServices.bundle"));
    host::Object file = rt.makeFolderItem(argv[1]);
    // Built before the activation so its event is counted, and after rt so that it is destroyed
    // while the runtime still lives.
    ChangeWatch watch(rt);
    const int32_t generation = rt.callGlobal("ATSFontGenerationVXN").asInteger();

    // Filled in by the activation through byRef; the deactivation below needs it.
    int32_t container = 0;
    const int32_t activated =
        rt.callGlobal("ATSFontActivateFileVXN", {file, true, 0, host::byRef(container)})
            .asInteger();
    if (activated != 0)
      throw host::HostError("cannot activate: " + host::describeStatus(activated));
    if (!watch.waitBeyond(0)) throw host::HostError("no notification of the activation");
    std::cout << "activated " << argv[1] << "\nChanged: generation " << generation << " -> "
              << rt.callGlobal("ATSFontGenerationVXN").asInteger() << '\n';
    printFontsOf(rt, file.folderItemPath());

    // Read before deactivating: with one change so far, seen is 1 and the wait ends at 2. Read
    // afterwards, it might already include the new event, and the wait would time out.
    const int seen = watch.changes();
    const int32_t deactivated = rt.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger();
    if (deactivated != 0) {
      throw host::HostError("cannot deactivate: " + host::describeStatus(deactivated));
    }
    if (!watch.waitBeyond(seen)) throw host::HostError("no notification of the deactivation");
    std::cout << "deactivated\nChanged: generation "
              << rt.callGlobal("ATSFontGenerationVXN").asInteger() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "activate_font: " << error.what() << '\n';
    return 1;
  }
}
