// Wrappers of the host's object, exception and event entries.
#include "bridge/host_entries.h"
#include "bridge/host_services.h"

REALobject REALnewInstance(const char* className) {
  static REALobject (*pNewInstance)(const char*);
  auto entry = REALCachedHostEntry(pNewInstance, "PluginNewInstance");
  return entry != nullptr ? entry(className) : nullptr;
}

void REALLockObject(REALobject object) {
  static void (*pLockObject)(REALobject);
  if (auto entry = REALCachedHostEntry(pLockObject, "REALLockObject")) entry(object);
}

void REALUnlockObject(REALobject object) {
  static void (*pUnlockObject)(REALobject);
  if (auto entry = REALCachedHostEntry(pUnlockObject, "REALUnlockObject")) entry(object);
}

bool REALSetPropValueString(REALobject object, const char* propertyName, REALstring value) {
  // Booleans of the host are read from the low byte only.
  static uint8_t (*pSetPropValue)(REALobject, const char*, REALstring);
  auto entry = REALCachedHostEntry(pSetPropValue, "REALSetPropValueString");
  return entry != nullptr && entry(object, propertyName, value) != 0;
}

void REALRaiseException(REALobject exception) {
  static void (*pRaiseException)(REALobject);
  if (auto entry = REALCachedHostEntry(pRaiseException, "RuntimeRaiseException")) {
    entry(exception);
  }
}

REALproc REALGetEventInstance(REALcontrolInstance instance, const REALevent* event) {
  // The host finds the handler by the word it wrote into the event record at
  // registration, not by the record's address.
  static REALproc (*pGetEventInstance)(REALcontrolInstance, int32_t);
  auto entry = REALCachedHostEntry(pGetEventInstance, "GetEventInstance");
  if (entry == nullptr || event == nullptr) return nullptr;
  return entry(instance, event->forSystemUse);
}
