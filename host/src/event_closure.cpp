/*
 * Lets a plugin call a program's event handler through a plain C function pointer. The constructor
 * builds a libffi signature from the event's declaration; each call then lands in handle(), which
 * turns the raw slots into Values, runs the handler and stores its answer in the result slot. The
 * core and the event are held by reference and must outlive the closure.
 */
#include "event_closure.h"

#include "call_frame.h"
#include "host/value.h"
#include "member_access.h"
#include "runtime_core.h"

namespace host {
namespace {

Value argumentValue(const Parameter& param, void* slot) {
  if (param.byRef) {
    // A by-reference slot holds a pointer to the variable, hence two dereferences; the Value then
    // refers to the plugin's variable itself.
    if (param.type.kind == TypeKind::Integer) return Value::byRef(**static_cast<int32_t**>(slot));
    if (param.type.kind == TypeKind::Double) return Value::byRef(**static_cast<double**>(slot));
    return Value();
  }
  return loadValue(param.type, slot);
}

}  // namespace

EventClosure::EventClosure(RuntimeCore& core, const EventInfo& event, Object::EventHandler handler)
    : core_(core), event_(event), handler_(std::move(handler)) {
  // The object comes first, ahead of the declared parameters, so parameter i is read from args[i +
  // 1] in handle().
  std::vector<ffi_type*> args{&ffi_type_pointer};
  for (const Parameter& p : event.decl.params) args.push_back(ffiTypeOf(p.type, p.byRef));
  closure_ =
      std::make_unique<FfiClosure>(ffiTypeOf(event.decl.result), std::move(args), &handle, this);
}

void EventClosure::handle(ffi_cif*, void* result, void** args, void* context) {
  auto& self = *static_cast<EventClosure*>(context);
  const Declaration& decl = self.event_.decl;
  Value answer;
  try {
    // The retained reference keeps the object alive even if the handler drops the last other one.
    Object target = Object::retain(*static_cast<ObjectHeader**>(args[0]));
    std::vector<Value> values;
    values.reserve(decl.params.size());
    for (size_t i = 0; i < decl.params.size(); ++i) {
      values.push_back(argumentValue(decl.params[i], args[i + 1]));
    }
    answer = self.handler_(target, values);
    storeResult(self.core_, decl.result, answer, result);
  } catch (...) {
    // Exceptions must not unwind through the plugin: they wait until the
    // plugin function returns to the program.
    self.core_.deferProgramException(std::current_exception());
    // The plugin reads a result even after a failure, so the slot gets that of an empty Value.
    storeResult(self.core_, decl.result, Value(), result);
  }
}

}  // namespace host
