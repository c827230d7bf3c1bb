// What the benchmarks through the host runtime share: one runtime with the
// plugin loaded for the whole run, the DejaVu Sans style object, and memory
// blocks of one 32-bit entry (a run length, a style handle).
#pragma once

#include <host/host.h>

#include <cstdint>
#include <string>

namespace bench {

// Loaded from bundlePath on first use; never unloaded.
inline host::Runtime& pluginRuntime(const char* bundlePath) {
  static host::Runtime* loaded = [bundlePath] {
    auto* rt = new host::Runtime(host::Profile::modern());
    rt->loadBundle(bundlePath);
    return rt;
  }();
  return *loaded;
}

// A style of the family's regular face at points.
inline host::Object pluginStyle(host::Runtime& rt, const char* family, double points) {
  host::Object style = rt.create("ATSUStyleVXN");
  style.call("Create");
  style.set("FontID", rt.callGlobal("ATSUFindFontFromNameVXN", {family, 4, 1, 0, 0}));
  style.set("Size", points);
  return style;
}

inline host::Object pluginSansStyle(host::Runtime& rt, double points) {
  return pluginStyle(rt, "DejaVu Sans", points);
}

inline host::Object oneEntryBlock(host::Runtime& rt, uint32_t value) {
  return rt.makeMemoryBlock(std::string(reinterpret_cast<const char*>(&value), 4));
}

}  // namespace bench
