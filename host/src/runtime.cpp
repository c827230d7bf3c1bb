#include "host/runtime.h"

#include <dlfcn.h>

#include "bundle_loader.h"
#include "call_frame.h"
#include "host_classes.h"
#include "member_access.h"
#include "plugin_binding.h"
#include "runtime_core.h"

namespace host {

Runtime::Runtime(Profile profile) : core_(std::make_unique<RuntimeCore>(std::move(profile))) {}

// Bindings are detached first, so that entry addresses a plugin still holds no longer lead to this
// core. This body runs before core_ itself is destroyed.
Runtime::~Runtime() {
  for (PluginBinding* binding : core_->bindings) binding->detach(*core_);
  // Objects still alive would call into an unloaded plugin when they die.
  if (core_->liveObjects == 0) {
    for (void* library : core_->libraries) dlclose(library);
  }
}

const Profile& Runtime::profile() const {
  return core_->profile();
}

int32_t Runtime::pluginInterfaceVersion() const {
  return core_->pluginVersion();
}

// With several plugins started, this is the resolver of the latest one.
Resolver Runtime::resolver() const {
  if (core_->bindings.empty()) throw HostError("no plugin has been started in this runtime");
  return core_->bindings.back()->resolver();
}

void Runtime::loadBundle(const std::string& bundlePath) {
  LoadedPlugin plugin = loadPlugin(bundleExecutablePath(bundlePath));
  // Recorded before the start, so the destructor knows of the library even if starting the plugin
  // throws.
  core_->libraries.push_back(plugin.library);
  start(plugin.main);
}

void Runtime::start(PluginMain main) {
  if (!main) throw HostError("no plugin entry point");
  PluginBinding& binding = PluginBinding::of(main);
  // Attaching comes before main because the resolver answers null for every name while no runtime
  // is attached. The binding is also listed before main runs, so it is detached later even if the
  // start fails.
  binding.attach(*core_);
  core_->bindings.push_back(&binding);
  main(binding.resolver());
  // Problems are gathered while main runs and reported together, one per line, so a single attempt
  // shows them all. They take precedence over a pending error.
  std::vector<std::string> problems = core_->takeRegistrationProblems();
  if (!problems.empty()) {
    std::string message = "the plugin registered records the host cannot use:";
    for (const std::string& p : problems) message += "\n  " + p;
    throw HostError(message);
  }
  core_->throwPending();
}

Object Runtime::create(const std::string& className) {
  ClassInfo* cls = core_->findClass(className);
  if (!cls) throw HostError("no class named " + className);
  // The handle owns the object before the pending error is checked, so if throwPending throws, the
  // new object is released and not leaked.
  Object object = Object::adopt(core_->newObject(*cls));
  if (object.isNil()) throw HostError("out of memory creating " + className);
  core_->throwPending();
  return object;
}

// A method that accepts this number of arguments is preferred. Failing that, the last one of the
// name is used, so that a wrong count is not reported as an unknown name.
Value Runtime::callGlobal(const std::string& name, const std::vector<Value>& args) {
  const MethodInfo* method = findMethod(core_->globalMethods(), name, args.size());
  if (!method) {
    for (const MethodInfo& m : core_->globalMethods()) {
      if (sameName(m.decl.name, name)) method = &m;
    }
  }
  if (!method) throw HostError("no global method named " + name);
  return callMethod(*core_, nullptr, *method, args, "");
}

// The same two-step choice as in callGlobal, made among the class's shared methods. The call
// carries the class's registered name, whatever letter case the caller used.
Value Runtime::callShared(const std::string& className, const std::string& name,
                          const std::vector<Value>& args) {
  ClassInfo* cls = core_->findClass(className);
  if (!cls) throw HostError("no class named " + className);
  const MethodInfo* method = findMethod(cls->sharedMethods, name, args.size());
  if (!method) {
    for (const MethodInfo& m : cls->sharedMethods) {
      if (sameName(m.decl.name, name)) method = &m;
    }
  }
  if (!method) throw HostError(className + " has no shared method " + name);
  return callMethod(*core_, nullptr, *method, args, cls->name);
}

// The stored value is turned into an integer at each call.
int32_t Runtime::constant(const std::string& className, const std::string& name) const {
  ClassInfo* cls = core_->findClass(className);
  if (!cls) throw HostError("no class named " + className);
  for (const Constant& c : cls->constants) {
    if (sameName(c.name, name)) return integerLiteral(c.value);
  }
  throw HostError(className + " has no constant " + name);
}

String Runtime::makeString(std::string_view bytes, uint32_t encoding) {
  return String::adopt(
      core_->newString(bytes.data(), static_cast<int32_t>(bytes.size()), encoding));
}

// A nil result covers both a negative size and failed memory; size 0 is valid and gives an empty
// block.
Object Runtime::makeMemoryBlock(int32_t size) {
  Object block = Object::adopt(newMemoryBlock(*core_, size));
  if (block.isNil())
    throw HostError("cannot make a memory block of " + std::to_string(size) + " bytes");
  return block;
}

// The block is made with exactly the size of the input. Its spare byte stays zero, so after "abc"
// a fourth, uncounted byte ends the text.
Object Runtime::makeMemoryBlock(std::string_view bytes) {
  Object block = makeMemoryBlock(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), block.memoryBlockData());
  return block;
}

Object Runtime::makeFolderItem(const std::string& path) {
  return Object::adopt(newFolderItem(*core_, path));
}

// Starts from upper bound -1, which is no elements, and appends, so no nil slots come before the
// given objects.
Object Runtime::makeArray(const std::vector<Object>& elements) {
  Object array = Object::adopt(newArray(*core_, kObjectArrayKind, -1));
  ArrayData* data = arrayOf(array.header());
  for (const Object& element : elements) {
    // The temporary copy takes a reference and release passes it to the array, which gives it back
    // in its finalizer. The caller's own handles are untouched.
    data->elements->push_back(Object(element).release());
  }
  return array;
}

// Property and method counts come from the record counters and not from vector sizes, as the
// methods vector also holds computed properties.
std::vector<ClassSummary> Runtime::classes() const {
  std::vector<ClassSummary> summaries;
  for (const ClassInfo* cls : core_->pluginClasses()) {
    summaries.push_back(ClassSummary{cls->name, cls->dataSize, cls->propertyRecords,
                                     cls->methodRecords, static_cast<int>(cls->events.size()),
                                     static_cast<int>(cls->constants.size()),
                                     static_cast<int>(cls->sharedMethods.size()), cls->flags});
  }
  return summaries;
}

std::vector<std::string> Runtime::globalDeclarations() const {
  std::vector<std::string> declarations;
  for (const MethodInfo& m : core_->globalMethods()) declarations.push_back(m.text);
  return declarations;
}

ClassMembers Runtime::members(const std::string& className) const {
  const ClassInfo* cls = core_->findClass(className);
  if (!cls) throw HostError("no class named " + className);
  ClassMembers members;
  for (const PropertyInfo& p : cls->properties) {
    members.properties.push_back({p.name, p.type, p.getAccess != PropertyInfo::Access::Absent,
                                  p.setAccess != PropertyInfo::Access::Absent});
  }
  for (const MethodInfo& m : cls->methods) {
    (m.isComputedProperty() ? members.computedProperties : members.methods).push_back(m.decl);
  }
  for (const auto& e : cls->events) members.events.push_back(e->decl);
  for (const MethodInfo& m : cls->sharedMethods) members.sharedMethods.push_back(m.decl);
  members.constants = cls->constants;
  return members;
}

void Runtime::rethrowPending() {
  core_->throwPending();
}

// The four counters are read one after another, so while other threads create or release things
// they need not belong to the same moment.
LiveCounts Runtime::live() const {
  return LiveCounts{core_->liveObjects.load(), core_->liveStrings.load(),
                    core_->liveMemoryBlocks.load(), core_->liveStringData.load()};
}

}  // namespace host
