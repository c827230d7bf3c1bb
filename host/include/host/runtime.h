// The program facade: a host runtime made from a profile, into which plugins
// are loaded and through which a program uses their classes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/declaration.h"
#include "host/errors.h"
#include "host/profile.h"
#include "host/value.h"

namespace host {

// The entry point every plugin exports as "REALPluginMain".
using Resolver = void* (*)(const char* entryName);
using PluginMain = void (*)(Resolver resolver);

struct LiveCounts {
  int objects = 0;  // plugin and host objects, memory blocks included
  int strings = 0;
  int memoryBlocks = 0;
  int stringData = 0;  // string-data records filled and not yet disposed of
  bool operator==(const LiveCounts& o) const {
    return objects == o.objects && strings == o.strings && memoryBlocks == o.memoryBlocks &&
           stringData == o.stringData;
  }
};

// What a plugin registered, as the host understood it.
struct ClassSummary {
  std::string name;
  int32_t dataSize = 0;
  int properties = 0;  // property records plus computed properties of the method table
  int methods = 0;     // method records, computed properties included
  int events = 0;
  int constants = 0;
  int sharedMethods = 0;
  uint32_t flags = 0;
};

// A class's members as registered, for programs that drive classes they learn
// of at run time.
struct PropertyDeclaration {
  std::string name;
  TypeRef type;
  bool readable = false;
  bool writable = false;
};
struct ClassMembers {
  std::vector<PropertyDeclaration> properties;
  std::vector<Declaration> methods;             // computed properties excluded
  std::vector<Declaration> computedProperties;  // read with get(), written with set()
  std::vector<Declaration> events;
  std::vector<Declaration> sharedMethods;
  std::vector<Constant> constants;  // "kLeftTab = 0": the name and the literal text
};

class Runtime {
 public:
  explicit Runtime(Profile profile = Profile::modern());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Loads "<bundle>/Contents/Info.plist", then the executable it names, and
  // starts the plugin. Throws HostError naming what was missing.
  void loadBundle(const std::string& bundlePath);
  // Starts a plugin whose entry point is already in this process.
  void start(PluginMain main);

  const Profile& profile() const;
  Resolver resolver() const;
  int32_t pluginInterfaceVersion() const;  // what "RegisterPluginVersion" was given, 0 if never

  Object create(const std::string& className);
  Value callGlobal(const std::string& name, const std::vector<Value>& args = {});
  Value callShared(const std::string& className, const std::string& name,
                   const std::vector<Value>& args = {});
  int32_t constant(const std::string& className, const std::string& name) const;

  String makeString(std::string_view bytes, uint32_t encoding = encoding::kUTF8);
  Object makeMemoryBlock(std::string_view bytes);
  Object makeMemoryBlock(int32_t size);
  Object makeFolderItem(const std::string& path);
  Object makeArray(const std::vector<Object>& elements);

  std::vector<ClassSummary> classes() const;                 // in registration order
  std::vector<std::string> globalDeclarations() const;       // in registration order
  ClassMembers members(const std::string& className) const;  // throws HostError when unknown

  LiveCounts live() const;

  // Throws what a plugin raised outside a facade call, as when a program calls
  // plugin code directly; does nothing when nothing is pending.
  void rethrowPending();

  RuntimeCore& core() { return *core_; }

 private:
  std::unique_ptr<RuntimeCore> core_;
};

}  // namespace host
