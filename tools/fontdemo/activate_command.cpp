// `fontdemo activate FILE`: activates a font file for this process, shows the
// generation before and after and each Changed event that arrives, lists the
// new fonts, and deactivates them again.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

#include "catalogue_walk.h"
#include "command.h"

namespace fontdemo {
namespace {

constexpr auto kEventWait = std::chrono::seconds(2);

// Changed events arrive on the font services' thread; the command waits for them.
struct Events {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
};

class ChangeWatch {
 public:
  explicit ChangeWatch(host::Runtime& runtime)
      : events_(std::make_shared<Events>()),
        notification_(runtime.create("ATSFontNotificationVXN")) {
    std::shared_ptr<Events> events = events_;
    notification_.on("Changed", [events](host::Object&, const std::vector<host::Value>&) {
      std::lock_guard<std::mutex> lock(events->mutex);
      ++events->count;
      events->arrived.notify_all();
      return host::Value();
    });
    notification_.call("Create", {0});
    if (notification_.get("Lasterror").asInteger() != 0) {
      throw std::runtime_error("cannot subscribe to font changes");
    }
  }

  // Reports every event that arrives until `count` have, or the wait ends.
  void await(int count, std::ostream& out) {
    std::unique_lock<std::mutex> lock(events_->mutex);
    events_->arrived.wait_for(lock, kEventWait, [&] { return events_->count >= count; });
    for (; reported_ < events_->count; ++reported_) {
      out << "Changed event " << reported_ + 1 << " received\n";
    }
    if (events_->count < count) out << "(no Changed event within " << kEventWait.count() << " s)\n";
  }

 private:
  std::shared_ptr<Events> events_;
  host::Object notification_;
  int reported_ = 0;
};

std::set<int32_t> fontReferences(host::Runtime& runtime) {
  std::set<int32_t> references;
  for (const host::Object& font : allFonts(runtime))
    references.insert(font.get("Handle").asInteger());
  return references;
}

int32_t generation(host::Runtime& runtime) {
  return runtime.callGlobal("ATSFontGenerationVXN").asInteger();
}

}  // namespace

int runActivate(host::Runtime& runtime, const Arguments& args, std::ostream& out) {
  if (args.words.empty()) throw std::runtime_error("which file? fontdemo activate FILE");
  ChangeWatch changes(runtime);
  const std::set<int32_t> before = fontReferences(runtime);

  out << "generation before: " << generation(runtime) << '\n';
  int32_t container = 0;
  const int32_t status =
      runtime
          .callGlobal("ATSFontActivateFileVXN", {runtime.makeFolderItem(args.words.front()), true,
                                                 0, host::Value::byRef(container)})
          .asInteger();
  if (status != 0) {
    out << "activation failed with status " << status << '\n';
    return 1;
  }
  changes.await(1, out);
  out << "generation after activation: " << generation(runtime) << '\n';

  out << "new fonts:\n";
  for (host::Object& font : allFonts(runtime)) {
    if (before.count(font.get("Handle").asInteger()) != 0) continue;
    out << "  " << textOf(font.get("Name")).value_or("-") << " ("
        << textOf(font.get("PostscriptName")).value_or("-") << ")\n";
  }

  const int32_t deactivated =
      runtime.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger();
  if (deactivated != 0) {
    out << "deactivation failed with status " << deactivated << '\n';
    return 1;
  }
  changes.await(2, out);
  out << "generation after deactivation: " << generation(runtime) << '\n';
  return 0;
}

}  // namespace fontdemo
