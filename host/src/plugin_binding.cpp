/*
 * Keeps one binding per plugin entry point and hands out callable entry addresses through it. A
 * runtime attaches before the plugin asks for entries; each name is then resolved against that
 * runtime's profile, and its closure is built on first use and kept.
 */
#include "plugin_binding.h"

#include "host/errors.h"
#include "runtime_core.h"

namespace host {
namespace {

PluginBinding* self(void* context) {
  return static_cast<PluginBinding*>(context);
}

}  // namespace

PluginBinding& PluginBinding::of(PluginMain main) {
  // Never destroyed (see the header), so not even at exit.
  static auto* mutex = new std::mutex();
  static auto* bindings = new std::map<PluginMain, PluginBinding*>();
  std::lock_guard<std::mutex> guard(*mutex);
  PluginBinding*& binding = (*bindings)[main];
  if (!binding) binding = new PluginBinding();
  return *binding;
}

void PluginBinding::attach(RuntimeCore& core) {
  RuntimeCore* expected = nullptr;
  // The exchange also fails when this same runtime is already attached, and that is allowed.
  if (!core_.compare_exchange_strong(expected, &core) && expected != &core) {
    throw HostError("this plugin already runs in another live runtime");
  }
}

// Clears the link only if it still names this runtime, so a late or repeated detach cannot cut off
// another one.
void PluginBinding::detach(RuntimeCore& core) {
  RuntimeCore* expected = &core;
  core_.compare_exchange_strong(expected, nullptr);
}

Resolver PluginBinding::resolver() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!resolver_) {
    resolver_ = NativeClosure<&PluginBinding::resolve>::make<&self>(this);
  }
  return reinterpret_cast<Resolver>(resolver_->code());
}

void* PluginBinding::resolve(PluginBinding& binding, const char* name) {
  RuntimeCore* core = binding.core();
  if (!core || !name || !core->profile().offers(name)) return nullptr;
  EntryFactory make = findEntry(name);
  if (!make) return nullptr;
  std::lock_guard<std::mutex> guard(binding.mutex_);
  std::unique_ptr<FfiClosure>& entry = binding.entries_[name];
  if (!entry) {
    // A failed build leaves the entry null, so the next request for the name tries again.
    try {
      entry = make(&binding);
    } catch (const HostError&) {
      return nullptr;
    }
  }
  return entry->code();
}

}  // namespace host
