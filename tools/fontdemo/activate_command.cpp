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
#include "checked_calls.h"
#include "command.h"
#include "font_options.h"
#include "json_writer.h"

namespace fontdemo {
namespace {

// The longest that one await call blocks; it returns sooner once enough events are in.
constexpr auto kEventWait = std::chrono::seconds(2);

// Changed events arrive on the font services' thread; the command waits for them.
struct Events {
  // Guards count, which the event handler writes and the command reads.
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
};

// Counts Changed events from construction on. The counter sits in a shared block that the handler
// co-owns, so a handler still held or running after the watch is destroyed touches live memory.
class ChangeWatch {
 public:
  explicit ChangeWatch(host::Runtime& runtime)
      : events_(std::make_shared<Events>()),
        notification_(runtime.create("ATSFontNotificationVXN")) {
    std::shared_ptr<Events> events = events_;
    // Captures the shared pointer by value rather than this, which would dangle once the watch is
    // gone.
    notification_.on("Changed", [events](host::Object&, const std::vector<host::Value>&) {
      std::lock_guard<std::mutex> lock(events->mutex);
      ++events->count;
      events->arrived.notify_all();
      return host::Value();
    });
    // Create comes after the handler is attached, so no event that follows it can arrive without
    // being counted.
    callChecked(notification_, "Create", {0});
  }

  // The number of events that have arrived once `count` have, or the wait ended.
  int await(int count) {
    std::unique_lock<std::mutex> lock(events_->mutex);
    // The predicate is tested under the lock before any waiting, so events that arrived earlier
    // count and spurious wakeups do no harm. A timeout is not an error: the caller gets the
    // smaller count.
    events_->arrived.wait_for(lock, kEventWait, [&] { return events_->count >= count; });
    return events_->count;
  }

 private:
  std::shared_ptr<Events> events_;
  host::Object notification_;
};

// Either name is empty when textOf finds no readable text; the text output then shows "-".
struct NewFont {
  std::optional<std::string> name, postscriptName;
};

// The event counts are running totals since the watch began, not counts per step. Totals of 1 and
// then 3 mean one event on activation and two on deactivation, which is why both writers subtract.
struct Activation {
  int32_t generationBefore = 0, generationActive = 0, generationAfter = 0;
  int eventsAfterActivation = 0, eventsAfterDeactivation = 0;
  std::vector<NewFont> fonts;
};

// The handles of the fonts now in the catalogue, kept as a set for the membership test that later
// picks out the new ones.
std::set<int32_t> fontReferences(host::Runtime& runtime) {
  std::set<int32_t> references;
  for (const host::Object& font : allFonts(runtime)) {
    references.insert(font.get("Handle").asInteger());
  }
  return references;
}

int32_t generation(host::Runtime& runtime) {
  return runtime.callGlobal("ATSFontGenerationVXN").asInteger();
}

// The order matters: the watch starts and the existing handles are recorded before the activation,
// and the new fonts are read before the deactivation takes them away again.
Activation activateAndDeactivate(host::Runtime& runtime, const std::string& path) {
  ChangeWatch changes(runtime);
  const std::set<int32_t> before = fontReferences(runtime);
  Activation result;
  result.generationBefore = generation(runtime);
  const int32_t container = activateFontFile(runtime, path);
  result.eventsAfterActivation = changes.await(1);
  result.generationActive = generation(runtime);
  for (host::Object& font : allFonts(runtime)) {
    // A handle seen before the activation is not new, so only fonts that the file added are
    // listed.
    if (before.count(font.get("Handle").asInteger()) != 0) continue;
    result.fonts.push_back({textOf(font.get("Name")), textOf(font.get("PostscriptName"))});
  }
  const int32_t deactivated =
      runtime.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger();
  if (deactivated != 0) throw StatusError("deactivating " + path, deactivated);
  // Waits for one event beyond those already seen: after 2 on activation it waits for a total of
  // 3. If none comes, the total stays 2 and the difference is 0.
  result.eventsAfterDeactivation = changes.await(result.eventsAfterActivation + 1);
  result.generationAfter = generation(runtime);
  return result;
}

void writeJson(std::ostream& out, const std::string& path, const Activation& a) {
  JsonWriter json(out);
  json.beginObject().key("file").value(path).key("fonts").beginArray();
  for (const NewFont& font : a.fonts) {
    json.beginObject().key("name").value(font.name);
    json.key("postscriptName").value(font.postscriptName).endObject();
  }
  json.endArray().key("generations").beginObject();
  json.key("before").value(a.generationBefore).key("active").value(a.generationActive);
  json.key("after").value(a.generationAfter).endObject();
  json.key("changedEvents").beginObject().key("activation").value(a.eventsAfterActivation);
  json.key("deactivation").value(a.eventsAfterDeactivation - a.eventsAfterActivation);
  json.endObject().endObject();
}

void writeText(std::ostream& out, const Activation& a) {
  out << "generation before: " << a.generationBefore << '\n';
  out << "Changed events on activation: " << a.eventsAfterActivation << '\n';
  out << "generation after activation: " << a.generationActive << '\n';
  out << "new fonts:\n";
  for (const NewFont& font : a.fonts) {
    out << "  " << font.name.value_or("-") << " (" << font.postscriptName.value_or("-") << ")\n";
  }
  out << "Changed events on deactivation: " << a.eventsAfterDeactivation - a.eventsAfterActivation
      << '\n';
  out << "generation after deactivation: " << a.generationAfter << '\n';
}

int runActivate(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  // front() relies on the minimum of one operand in the command's syntax, which parseCommandLine
  // enforces unless help was asked for.
  const std::string& path = line.operands.front();
  const Activation activation = activateAndDeactivate(runtime, path);
  if (line.has("--json")) {
    writeJson(out, path, activation);
  } else {
    writeText(out, activation);
  }
  return 0;
}

}  // namespace

const Command kActivateCommand{
    "activate",
    "activates a font file for this process, lists its fonts and the Changed events, deactivates",
    {"FILE", 1, 1, {kJsonOption}},
    &runActivate};

}  // namespace fontdemo
