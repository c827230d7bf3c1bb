/*
 * Puts its own resolver between the runtime and the plugin: start() makes the runtime call
 * probeMain, which keeps the runtime's resolver and hands probeResolve to the plugin. Each lookup
 * is counted, then refused or passed on. The state is process-wide, so hidden names and counts
 * carry over from one runtime to the next.
 */
#include "resolver_probe.h"

#include <map>

#include "bridge/plugin_entry.h"

namespace resolver_probe {
namespace {

host::Resolver runtimeResolver = nullptr;
bool everythingHidden = false;
std::set<std::string> hiddenNames;
std::map<std::string, int> questions;

void* probeResolve(const char* entryName) {
  // Counting comes before the hiding check, so refused names are counted too.
  ++questions[entryName];
  if (everythingHidden || hiddenNames.count(entryName) != 0) return nullptr;
  return runtimeResolver(entryName);
}

void probeMain(host::Resolver resolver) {
  runtimeResolver = resolver;
  REALPluginMain(&probeResolve);
}

}  // namespace

void start(host::Runtime& runtime) {
  runtime.start(&probeMain);
}

void hideEverything() {
  everythingHidden = true;
}
void hide(const std::string& entryName) {
  hiddenNames.insert(entryName);
}
void reveal(const std::string& entryName) {
  hiddenNames.erase(entryName);
}

int timesAsked(const std::string& entryName) {
  auto found = questions.find(entryName);
  return found == questions.end() ? 0 : found->second;
}

void forgetQuestions() {
  questions.clear();
}

}  // namespace resolver_probe
