// One started plugin's view of the host: its resolver and the entry points it
// resolved, bound to the runtime it runs in. Bindings live as long as the
// process, because a plugin keeps the entry addresses it resolved; entries of a
// binding whose runtime is gone answer neutrally.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ffi_closure.h"
#include "host/runtime.h"

namespace host {

class RuntimeCore;

class PluginBinding {
 public:
  // The binding of the plugin whose entry point is `main`.
  static PluginBinding& of(PluginMain main);

  // Throws HostError when another live runtime runs this plugin.
  void attach(RuntimeCore& core);
  void detach(RuntimeCore& core);

  Resolver resolver();
  RuntimeCore* core() const { return core_.load(std::memory_order_acquire); }

 private:
  PluginBinding() = default;
  static void* resolve(PluginBinding& self, const char* name);

  std::atomic<RuntimeCore*> core_{nullptr};
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<FfiClosure>> entries_;
  std::unique_ptr<FfiClosure> resolver_;
};

// The entry table: every entry name the host knows, and how to make it.
using EntryFactory = std::unique_ptr<FfiClosure> (*)(void* binding);
EntryFactory findEntry(const std::string& name);

}  // namespace host
