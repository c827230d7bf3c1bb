// The names under which the host offers its entry points.
#include <cstring>

#include "entries.h"
#include "plugin_binding.h"

namespace host {
namespace {

// The context of each entry's closure is the plugin's binding. The core is looked up at every
// call, not when the closure is made; if it is null, NativeClosure skips the function and answers
// zero.
RuntimeCore* coreOf(void* binding) {
  return static_cast<PluginBinding*>(binding)->core();
}

// Turns an entry function into a factory for closures bound to one plugin. The plugin sees the
// signature without the leading RuntimeCore&: getVersion becomes a function of no arguments that
// returns a double. The binding is kept as a bare pointer and must outlive the closure.
template <auto Fn>
std::unique_ptr<FfiClosure> entry(void* binding) {
  return NativeClosure<Fn>::template make<&coreOf>(binding);
}

struct EntryName {
  const char* name;
  EntryFactory make;
};

// The strings are what plugins ask for, so their spelling and case are part of the interface. A
// new row needs a function that takes RuntimeCore& first, does not throw, and uses only types
// known to ffiTypeOfNative; a 64-bit integer, for one, does not compile.
const EntryName kEntries[] = {
    {"PluginRegisterClass", &entry<&entries::registerClass>},
    {"PluginRegisterMethod", &entry<&entries::registerMethod>},
    {"RegisterPluginVersion", &entry<&entries::registerPluginVersion>},
    {"REALGetRBVersion", &entry<&entries::getVersion>},
    {"REALLoadGlobalMethod", &entry<&entries::loadGlobalMethod>},
    {"PluginNewInstance", &entry<&entries::newInstance>},
    {"REALLockObject", &entry<&entries::lockObject>},
    {"REALUnlockObject", &entry<&entries::unlockObject>},
    {"GetEventInstance", &entry<&entries::getEventInstance>},
    {"RuntimeRaiseException", &entry<&entries::raiseException>},
    {"REALSetPropValueString", &entry<&entries::setPropValueString>},
    {"REALLockString", &entry<&entries::lockString>},
    {"REALUnlockString", &entry<&entries::unlockString>},
    {"REALBuildString", &entry<&entries::buildString>},
    {"REALGetStringEncoding", &entry<&entries::getStringEncoding>},
    {"REALSetStringEncoding", &entry<&entries::setStringEncoding>},
    {"REALConvertString", &entry<&entries::convertString>},
    {"PluginGetStringData", &entry<&entries::getStringData>},
    {"PluginDisposeStringData", &entry<&entries::disposeStringData>},
    {"StringGetCString", &entry<&entries::stringGetCString>},
    {"newMemoryBlock", &entry<&entries::newMemoryBlock>},
    {"memoryBlockGetPtr", &entry<&entries::memoryBlockGetPtr>},
    {"REALMemoryBlockGetSize", &entry<&entries::memoryBlockGetSize>},
    {"RuntimeArrayCreateSingleDimBoundedArray", &entry<&entries::createArray>},
    {"RuntimeUBound", &entry<&entries::arrayUBound>},
    {"RuntimeDirectReadObjectArray", &entry<&entries::readObjectArray>},
    {"RuntimeArrayDirectGetInsertProc", &entry<&entries::arrayInsertProc>},
    {"REALGetStringCFString", &entry<&entries::getStringCFString>},
    {"FolderItemFromFSSpec", &entry<&entries::folderItemFromFSSpec>},
    {"REALFSSpecFromFolderItem", &entry<&entries::fsSpecFromFolderItem>},
};

}  // namespace

// An exact, case-sensitive search. It creates no closure: the caller runs the factory with its
// binding, and gets null for a name the host does not offer.
EntryFactory findEntry(const std::string& name) {
  for (const EntryName& e : kEntries) {
    if (name == e.name) return e.make;
  }
  return nullptr;
}

}  // namespace host
