// Calls on the plugin's objects whose failure ends the command: each reads the
// object's Lasterror right after the call and throws a StatusError that names
// the call and the status.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fontdemo {

class StatusError : public std::runtime_error {
 public:
  StatusError(const std::string& what, int32_t status);
  int32_t status() const { return status_; }

 private:
  int32_t status_;
};

// Throws, naming `what`, when the object's last call failed.
void requireSuccess(const host::Object& object, const std::string& what);

void setChecked(host::Object& object, const std::string& property, const host::Value& value,
                const std::vector<host::Value>& args = {});
host::Value callChecked(host::Object& object, const std::string& method,
                        const std::vector<host::Value>& args = {});

}  // namespace fontdemo
