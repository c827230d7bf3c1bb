/*
 * Reads a held value back as the type the caller needs, and throws a HostError describing the
 * value when no conversion applies. Integers, singles and doubles can be read as either floating
 * type, integers and colors exchange their bits, and nil serves as an empty string or object. A
 * boolean is neither made from a number nor read as one.
 */
#include "host/value.h"

#include "host/errors.h"

namespace host {

Value byRef(int32_t& slot) {
  return Value::byRef(slot);
}
Value byRef(double& slot) {
  return Value::byRef(slot);
}

// Nil comes in three forms: the Nil alternative itself, and a String or an Object that holds
// nothing. A number is not nil even when it is zero.
bool Value::isNil() const {
  if (std::holds_alternative<Nil>(v_)) return true;
  if (auto* s = std::get_if<String>(&v_)) return s->isNil();
  if (auto* o = std::get_if<Object>(&v_)) return o->isNil();
  return false;
}

int32_t Value::asInteger() const {
  if (auto* i = std::get_if<int32_t>(&v_)) return *i;
  // The bits are kept, so an rgb of 0xFF000000 comes out as -16777216, and asColor turns that back
  // into the same rgb. Doubles and singles are refused rather than rounded.
  if (auto* c = std::get_if<Color>(&v_)) return static_cast<int32_t>(c->rgb);
  throw HostError("expected an integer, got " + describe());
}

bool Value::asBoolean() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  throw HostError("expected a boolean, got " + describe());
}

double Value::asDouble() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* f = std::get_if<float>(&v_)) return *f;
  if (auto* i = std::get_if<int32_t>(&v_)) return *i;
  throw HostError("expected a number, got " + describe());
}

float Value::asSingle() const {
  if (auto* f = std::get_if<float>(&v_)) return *f;
  if (auto* d = std::get_if<double>(&v_)) return static_cast<float>(*d);
  // A float has 24 bits of precision, so large integers may be rounded: 16777217 becomes 16777216.
  // asDouble holds every int32_t exactly.
  if (auto* i = std::get_if<int32_t>(&v_)) return static_cast<float>(*i);
  throw HostError("expected a number, got " + describe());
}

Color Value::asColor() const {
  if (auto* c = std::get_if<Color>(&v_)) return *c;
  if (auto* i = std::get_if<int32_t>(&v_)) return Color{static_cast<uint32_t>(*i)};
  throw HostError("expected a color, got " + describe());
}

String Value::asString() const {
  if (auto* s = std::get_if<String>(&v_)) return *s;
  if (std::holds_alternative<Nil>(v_)) return String();
  throw HostError("expected a host string, got " + describe());
}

Object Value::asObject() const {
  if (auto* o = std::get_if<Object>(&v_)) return *o;
  if (std::holds_alternative<Nil>(v_)) return Object();
  throw HostError("expected an object, got " + describe());
}

// Text held as std::string is returned unchanged. Anything else goes through asString, so nil
// gives empty text, an integer throws, and a host string may still throw in utf8 if its bytes do
// not fit its encoding.
std::string Value::asText() const {
  if (auto* t = std::get_if<std::string>(&v_)) return *t;
  String s = asString();
  return s.isNil() ? std::string() : s.utf8();
}

std::string Value::describe() const {
  struct Describe {
    std::string operator()(Nil) const { return "nil"; }
    std::string operator()(int32_t v) const { return "integer " + std::to_string(v); }
    std::string operator()(bool v) const { return v ? "boolean true" : "boolean false"; }
    std::string operator()(double v) const { return "double " + std::to_string(v); }
    std::string operator()(float v) const { return "single " + std::to_string(v); }
    std::string operator()(Color) const { return "color"; }
    std::string operator()(const std::string& v) const { return "text \"" + v + "\""; }
    std::string operator()(const String& v) const { return v.isNil() ? "nil string" : "string"; }
    std::string operator()(const Object& v) const {
      return v.isNil() ? "nil object" : "object of class " + v.className();
    }
    std::string operator()(int32_t*) const { return "byref integer"; }
    std::string operator()(double*) const { return "byref double"; }
  };
  return std::visit(Describe{}, v_);
}

}  // namespace host
