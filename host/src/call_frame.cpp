/*
 * Fills a fixed array of slots, one per argument, and hands their addresses to libffi, which reads
 * each slot as the type the signature names. Leading object and integer arguments go in raw, while
 * declared parameters pass through push, which fills one slot or throws. The slots must match the
 * signature in number and order before invoke runs. The free functions at the end convert literals
 * and results, and storeResult covers the opposite direction, where a plugin reads an answer from
 * the program.
 */
#include "call_frame.h"

#include <cctype>
#include <cstdlib>

#include "host/errors.h"
#include "host_classes.h"
#include "runtime_core.h"
#include "type_kinds.h"

namespace host {
namespace {

// A nil object (nullptr) fits every class.
bool fitsClass(ObjectHeader* object, const TypeRef& type, RuntimeCore& core) {
  if (!object) return true;
  const ClassInfo* cls = object->cls;
  // For an array the class name describes the elements. Each non-nil element must be of that
  // class, so an empty array fits whatever the element class is.
  if (type.isArray) {
    const ArrayData* array = arrayOf(object);
    if (!array) return false;
    for (const ObjectHeader* element : *array->elements) {
      if (element && !element->cls->isA(type.className)) return false;
    }
    return true;
  }
  // Memory blocks and folder items must be of exactly the core's own class, while other objects
  // may also be of a derived class, as isA decides.
  switch (type.kind) {
    case TypeKind::MemoryBlock:
      return cls == core.memoryBlockClass;
    case TypeKind::FolderItem:
      return cls == core.folderItemClass;
    default:
      return cls->isA(type.className);
  }
}

}  // namespace

CallFrame::CallFrame(RuntimeCore& core, std::string_view owner, std::string_view member)
    : core_(core), owner_(owner), member_(member) {}

// The limit of 32 counts every slot, including the object and a property's number, so the 33rd
// push throws.
CallFrame::Slot& CallFrame::next() {
  if (count_ == kMaxArguments) throw HostError(what() + " has too many parameters");
  slots_[count_] = Slot{};
  return slots_[count_++];
}

// Owner "ATSUStyleVXN" and member "Size" give "ATSUStyleVXN.Size"; an empty owner gives just
// "Size".
std::string CallFrame::what() const {
  std::string name(owner_);
  if (!name.empty()) name += '.';
  return name.append(member_);
}

// No lock is taken, so the caller's reference must last until invoke returns.
void CallFrame::pushObject(ObjectHeader* self) {
  next().pointer = self;
}

void CallFrame::pushInteger(int32_t value) {
  next().integer = value;
}

void CallFrame::mismatch(const std::string& name, const std::string& expected,
                         const Value& value) const {
  throw HostError(what() + ": " + name + " must be " + expected + ", not " + value.describe());
}

void CallFrame::push(const TypeRef& type, bool byRef, const Value& value, const std::string& name) {
  const Value::Storage& v = value.storage();
  // A byref argument needs a slot of exactly the declared type. Nothing is converted, because the
  // plugin writes straight through the address and a different width would corrupt the variable.
  if (byRef) {
    if (type.kind == TypeKind::Integer && std::holds_alternative<int32_t*>(v)) {
      next().pointer = std::get<int32_t*>(v);
    } else if (type.kind == TypeKind::Double && std::holds_alternative<double*>(v)) {
      next().pointer = std::get<double*>(v);
    } else {
      mismatch(name, "byref " + typeName(type), value);
    }
    return;
  }
  if (isReference(type)) {
    // The Object is read in place and its raw header is passed, so the reference that keeps it
    // alive is the one inside the caller's value.
    const Object* object = std::get_if<Object>(&v);
    if (!object && !value.isNil()) mismatch(name, typeName(type), value);
    ObjectHeader* header = object ? object->header() : nullptr;
    if (!fitsClass(header, type, core_)) mismatch(name, typeName(type), value);
    next().pointer = header;
    return;
  }
  // The conversions throw HostError without knowing which argument they serve; catching it here
  // lets the message name the call and the parameter.
  try {
    switch (type.kind) {
      case TypeKind::Integer:
        // Integer is strict: a double or a boolean leaves the switch and ends in the mismatch
        // below, whereas Double accepts integers through asDouble.
        if (!std::holds_alternative<int32_t>(v)) break;
        next().integer = std::get<int32_t>(v);
        return;
      case TypeKind::Boolean:
        next().byte = value.asBoolean() ? 1 : 0;
        return;
      case TypeKind::Double:
        next().real = value.asDouble();
        return;
      case TypeKind::Single:
        next().single = value.asSingle();
        return;
      case TypeKind::Color:
        next().word = value.asColor().rgb;
        return;
      case TypeKind::String: {
        // The slot carries only a raw record pointer. The String in temporaries_ owns the
        // reference until the frame is destroyed, which keeps the record valid throughout the
        // call.
        if (std::holds_alternative<std::string>(v)) {
          const std::string& text = std::get<std::string>(v);
          temporaries_.push_back(String::adopt(
              core_.newString(text.data(), static_cast<int32_t>(text.size()), encoding::kUTF8)));
        } else {
          temporaries_.push_back(value.asString());
        }
        next().pointer = temporaries_.back().record();
        return;
      }
      default:
        break;
    }
  } catch (const HostError&) {
    mismatch(name, typeName(type), value);
  }
  mismatch(name, typeName(type), value);
}

void CallFrame::pushArguments(const std::vector<Parameter>& params,
                              const std::vector<Value>& args) {
  // Counts the parameters before the first one with a default. With three parameters and a default
  // on the last, required is 2, so two or three arguments pass and one or four throw.
  size_t required = 0;
  while (required < params.size() && !params[required].defaultValue) ++required;
  if (args.size() < required || args.size() > params.size()) {
    throw HostError(what() + " takes " +
                    (required == params.size()
                         ? std::to_string(required)
                         : std::to_string(required) + " to " + std::to_string(params.size())) +
                    " arguments, not " + std::to_string(args.size()));
  }
  for (size_t i = 0; i < params.size(); ++i) {
    const Parameter& p = params[i];
    if (i < args.size()) {
      push(p.type, p.byRef, args[i], p.name);  // as it is, not a copy
    } else {
      // The default is a temporary that dies with this statement. A text default survives because
      // push copies it into a host string held by the frame.
      push(p.type, p.byRef, defaultValue(p), p.name);
    }
  }
}

Value CallFrame::invoke(const FunctionInfo& function, const TypeRef& result) {
  if (!function.fn) throw HostError(what() + " has no implementation in the plugin");
  void* args[kMaxArguments];
  // All members of a union share one address, so the slot's address serves whichever member was
  // written.
  for (size_t i = 0; i < count_; ++i) args[i] = &slots_[i];
  // The ffi_arg member makes room for a small integer result, which libffi writes at full register
  // width; a plain int32_t could be overrun.
  union {
    ffi_arg word;
    double real;
    float single;
    void* pointer;
  } raw{};
  ffi_call(function.signature->cif(), FFI_FN(function.fn), &raw, args);
  // The result is wrapped before pending exceptions are thrown, so a returned reference already
  // has an owner and is given up if throwPending throws.
  Value value = resultValue(result, &raw);
  core_.throwPending();
  return value;
}

int32_t integerLiteral(const std::string& text) {
  // "&hFF" gives 255, "&o17" gives 15 and "&b101" gives 5. The prefix letter may be in either
  // case.
  if (text.size() > 2 && text[0] == '&') {
    const int base = std::tolower(static_cast<unsigned char>(text[1])) == 'h'   ? 16
                     : std::tolower(static_cast<unsigned char>(text[1])) == 'o' ? 8
                                                                                : 2;
    // Parsing as unsigned keeps the top bit: "&hFFFFFFFF" is read as 4294967295 and becomes -1.
    return static_cast<int32_t>(std::strtoul(text.c_str() + 2, nullptr, base));
  }
  return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

Value defaultValue(const Parameter& param) {
  // The parameter must have a default, since the optional is dereferenced without a test.
  const std::string& text = *param.defaultValue;
  switch (param.type.kind) {
    case TypeKind::Integer:
    case TypeKind::Color:
      return Value(integerLiteral(text));
    case TypeKind::Double:
    case TypeKind::Single:
      return Value(std::strtod(text.c_str(), nullptr));
    case TypeKind::Boolean:
      return Value(sameName(text, "true"));
    case TypeKind::String:
      // Strips the surrounding quotes: a four-character literal holding ab in quotes yields ab.
      // Unquoted text is taken whole.
      return Value(text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2)
                                                           : text);
    default:
      return Value();
  }
}

Value resultValue(const TypeRef& type, const void* slot) {
  if (isReference(type)) return Value(Object::adopt(*static_cast<ObjectHeader* const*>(slot)));
  switch (type.kind) {
    case TypeKind::Void:
      return Value();
    case TypeKind::Integer:
      return Value(static_cast<int32_t>(*static_cast<const ffi_sarg*>(slot)));
    case TypeKind::Boolean:
      // Only the low byte belongs to a Boolean, so the rest of the register is masked off: 0x100
      // reads as false and 0x101 as true.
      return Value((*static_cast<const ffi_arg*>(slot) & 0xFF) != 0);
    case TypeKind::Double:
      return Value(*static_cast<const double*>(slot));
    case TypeKind::Single:
      return Value(*static_cast<const float*>(slot));
    case TypeKind::Color:
      return Value(Color{static_cast<uint32_t>(*static_cast<const ffi_arg*>(slot))});
    case TypeKind::String:
      return Value(String::adopt(*static_cast<StringRecord* const*>(slot)));
    default:
      return Value();
  }
}

void storeResult(RuntimeCore& core, const TypeRef& type, const Value& given, void* slot) {
  if (type.kind == TypeKind::Void) return;
  if (isReference(type)) {
    *static_cast<void**>(slot) = given.isNil() ? nullptr : given.asObject().release();
    return;
  }
  // A handler that answers nothing answers its type's zero (a string stays nil).
  const Value& value = given.isNil() ? traitsOf(type.kind).zero : given;
  // Small integers go through storeFfiResult to fill the whole register-wide slot, while double
  // and float are written at their own size.
  switch (type.kind) {
    case TypeKind::Integer:
      storeFfiResult<int32_t>(slot, value.asInteger());
      break;
    case TypeKind::Boolean:
      storeFfiResult<uint8_t>(slot, value.asBoolean() ? 1 : 0);
      break;
    case TypeKind::Double:
      *static_cast<double*>(slot) = value.asDouble();
      break;
    case TypeKind::Single:
      *static_cast<float*>(slot) = value.asSingle();
      break;
    case TypeKind::Color:
      storeFfiResult<uint32_t>(slot, value.asColor().rgb);
      break;
    case TypeKind::String:
      // Both branches leave one reference in the slot for the plugin to own: the new string's own,
      // or the one released from the String.
      if (std::holds_alternative<std::string>(value.storage())) {
        const std::string& text = std::get<std::string>(value.storage());
        *static_cast<void**>(slot) =
            core.newString(text.data(), static_cast<int32_t>(text.size()), encoding::kUTF8);
      } else {
        *static_cast<void**>(slot) = value.asString().release();
      }
      break;
    default:
      break;
  }
}

}  // namespace host
