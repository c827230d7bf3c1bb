/*
 * Builds the message string, hands it to a new host exception, raises that, then drops its own
 * hold on both.
 */
#include <cstring>

#include "bridge/host_services.h"
#include "support/runtime_services.h"
#include "support/string_builders.h"

void RaiseException(const char* className, const char* message, uint32_t encoding) {
  REALstring text = nullptr;
  if (message != nullptr) {
    text = REALBuildUnicodeString(message, static_cast<int64_t>(std::strlen(message)), encoding);
  }
  REALobject exception = REALnewInstance(className);
  if (exception == nullptr) exception = REALnewInstance("RuntimeException");
  if (exception != nullptr) {
    REALSetPropValueString(exception, "Message", text);
    REALRaiseException(exception);
    REALUnlockObject(exception);
  }
  // Text is still null here for a null or empty message, since REALBuildUnicodeString refuses a
  // length of 0.
  if (text != nullptr) REALUnlockString(text);
}
