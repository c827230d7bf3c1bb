// One call of a plugin function: program values checked against the declared
// types and laid out for libffi, and the result turned back into a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/value.h"
#include "object_model.h"

namespace host {

class CallFrame {
 public:
  // owner and member name the call in error messages ("ATSUStyleVXN", "Size");
  // both must outlive the frame. owner may be empty (global methods).
  CallFrame(RuntimeCore& core, std::string_view owner, std::string_view member);

  void pushObject(ObjectHeader* self);
  void pushInteger(int32_t value);
  // Throws HostError when the value does not fit the type.
  void push(const TypeRef& type, bool byRef, const Value& value, const std::string& name);
  // The declared parameters, with defaults for the missing trailing ones.
  void pushArguments(const std::vector<Parameter>& params, const std::vector<Value>& args);

  // Calls, then throws what the plugin raised while it ran.
  Value invoke(const FunctionInfo& function, const TypeRef& result);

 private:
  union Slot {
    int32_t integer;
    uint32_t word;
    uint8_t byte;
    double real;
    float single;
    void* pointer;
  };
  static constexpr size_t kMaxArguments = 32;

  Slot& next();
  std::string what() const;
  [[noreturn]] void mismatch(const std::string& name, const std::string& expected,
                             const Value& value) const;

  RuntimeCore& core_;
  std::string_view owner_;
  std::string_view member_;
  Slot slots_[kMaxArguments];
  size_t count_ = 0;
  std::vector<String> temporaries_;  // host strings made from program text for this call
};

// An integer literal of the host language: decimal, or &h / &o / &b prefixed.
int32_t integerLiteral(const std::string& text);
// The value of a default such as "= 100" for a parameter of that type.
Value defaultValue(const Parameter& param);
// A plugin function's raw result as a value; references are taken over.
Value resultValue(const TypeRef& type, const void* slot);
// Stores a value where a plugin reads a result of that type (event handlers).
void storeResult(RuntimeCore& core, const TypeRef& type, const Value& value, void* slot);

}  // namespace host
