// The state of one host runtime: registered classes and global methods, the
// objects and strings it owns, and exceptions waiting for a plugin function to
// return. Entry points and the program facade both work through it.
#pragma once

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/profile.h"
#include "host/runtime.h"
#include "object_model.h"
#include "records.h"

namespace host {

class RuntimeCore {
 public:
  explicit RuntimeCore(Profile profile);
  ~RuntimeCore();

  const Profile& profile() const { return profile_; }

  // Registration, from the plugin's start-up.
  void registerClass(records::Word* record);
  void registerGlobalMethod(records::Word* record);
  void notePluginVersion(int32_t version) { pluginVersion_ = version; }
  int32_t pluginVersion() const { return pluginVersion_; }
  // Problems found in records at registration; start-up reports them.
  std::vector<std::string> takeRegistrationProblems();

  ClassInfo* findClass(const std::string& name) const;
  const std::vector<ClassInfo*>& pluginClasses() const { return pluginClasses_; }
  const std::vector<MethodInfo>& globalMethods() const { return globals_; }

  // Objects: a new object holds one reference, which the caller owns.
  ObjectHeader* newObject(ClassInfo& cls);
  static void lock(ObjectHeader* object);
  static void unlock(ObjectHeader* object);
  static ObjectHeader* checked(void* reference);  // null unless it is a live host object

  // Strings: the same rule.
  StringRecord* newString(const void* bytes, int32_t length, uint32_t encoding);
  StringRecord* convertString(const StringRecord* source, uint32_t encoding);
  static void lock(StringRecord* string);
  static void unlock(StringRecord* string);
  static StringRecord* checked(StringRecord* reference);

  // Exceptions raised by plugins or by program event handlers wait here, per
  // thread, until the plugin function returns to the facade.
  void raise(ObjectHeader* exception);
  void deferProgramException(std::exception_ptr error);
  void throwPending();

  // Counters behind Runtime::live().
  std::atomic<int> liveObjects{0};
  std::atomic<int> liveStrings{0};
  std::atomic<int> liveMemoryBlocks{0};
  std::atomic<int> liveStringData{0};

  // Plugins started in this runtime: their bindings and loaded libraries.
  std::vector<class PluginBinding*> bindings;
  std::vector<void*> libraries;

  // The host's own classes.
  ClassInfo* memoryBlockClass = nullptr;
  ClassInfo* folderItemClass = nullptr;
  ClassInfo* arrayClass = nullptr;

 private:
  struct Pending {
    ObjectHeader* exception = nullptr;
    std::exception_ptr programError;
  };
  void destroy(ObjectHeader* object);
  ClassInfo* adoptClass(std::unique_ptr<ClassInfo> cls, bool plugin);

  Profile profile_;
  int32_t pluginVersion_ = 0;
  std::vector<std::unique_ptr<ClassInfo>> ownedClasses_;
  std::map<std::string, ClassInfo*> classesByName_;  // by foldedName
  std::vector<ClassInfo*> pluginClasses_;
  std::vector<MethodInfo> globals_;
  std::vector<std::string> problems_;
  std::mutex pendingMutex_;
  std::map<std::thread::id, Pending> pending_;
  std::atomic<int> pendingCount_{0};  // lets the common case skip the lock
};

// The C layout of the string-data record that "PluginGetStringData" fills.
struct StringData {
  const void* data;
  int32_t length;
  uint32_t encoding;
  uint32_t hostWords[2];
};
static_assert(sizeof(StringData) == 20, "string-data record is 20 bytes");

}  // namespace host
