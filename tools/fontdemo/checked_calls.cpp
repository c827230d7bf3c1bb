/*
 * Turns the status that a plugin object keeps in Lasterror into an exception. The two wrappers
 * make the call first and read the status straight after it, because it describes the object's
 * latest call; zero counts as success, and any other value is thrown with the call's name.
 */
#include "checked_calls.h"

namespace fontdemo {

StatusError::StatusError(const std::string& what, int32_t status)
    : std::runtime_error(what + " failed: " + host::describeStatus(status)), status_(status) {}

void requireSuccess(const host::Object& object, const std::string& what) {
  const int32_t status = object.get("Lasterror").asInteger();
  if (status != 0) throw StatusError(what, status);
}

void setChecked(host::Object& object, const std::string& property, const host::Value& value,
                const std::vector<host::Value>& args) {
  object.set(property, value, args);
  requireSuccess(object, property);
}

host::Value callChecked(host::Object& object, const std::string& method,
                        const std::vector<host::Value>& args) {
  host::Value result = object.call(method, args);
  requireSuccess(object, method);
  return result;
}

}  // namespace fontdemo
