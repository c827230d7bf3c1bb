// Values that cross the program facade: host references held with RAII, plain
// numbers, and by-reference slots in the program's own variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace host {

class RuntimeCore;
struct ObjectHeader;
struct StringRecord;

// Text encodings as the host numbers them.
namespace encoding {
constexpr uint32_t kMacRoman = 0;
constexpr uint32_t kUTF16 = 0x100;  // processor byte order
constexpr uint32_t kASCII = 0x600;
constexpr uint32_t kUTF8 = 0x08000100;
constexpr uint32_t kUTF32 = 0x0C000100;  // processor byte order
constexpr uint32_t kUnknown = 0xFFFF;    // raw bytes
}  // namespace encoding

// A host string reference. Copies take a lock; destruction gives it up.
class String {
 public:
  String() = default;
  String(const String& other);
  String(String&& other) noexcept;
  String& operator=(String other) noexcept;
  ~String();

  // Takes over a reference the caller already holds.
  static String adopt(StringRecord* record);
  // Takes a new reference.
  static String retain(StringRecord* record);

  bool isNil() const { return record_ == nullptr; }
  std::string bytes() const;  // as stored
  uint32_t encoding() const;
  std::string utf8() const;  // converted; throws HostError when it cannot be
  StringRecord* record() const { return record_; }
  StringRecord* release();  // hands the reference to the caller

 private:
  explicit String(StringRecord* record) : record_(record) {}
  StringRecord* record_ = nullptr;
};

class Object;

struct Color {
  uint32_t rgb = 0;  // 0x00RRGGBB
  bool operator==(const Color& other) const { return rgb == other.rgb; }
};

struct Nil {
  bool operator==(const Nil&) const { return true; }
};

class Value;

}  // namespace host

#include "host/object.h"

namespace host {

class Value {
 public:
  using Storage = std::variant<Nil, int32_t, bool, double, float, Color, std::string, String,
                               Object, int32_t*, double*>;

  Value() = default;
  Value(Nil) {}
  Value(int32_t v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(Color v) : v_(v) {}
  // Text in UTF-8; becomes a host string for the duration of a call.
  Value(const char* text) : v_(std::string(text)) {}
  Value(std::string text) : v_(std::move(text)) {}
  Value(String v) : v_(std::move(v)) {}
  Value(Object v) : v_(std::move(v)) {}

  // "byref" parameters: the plugin writes into the program's variable.
  static Value byRef(int32_t& slot) { return Value(Storage(&slot)); }
  static Value byRef(double& slot) { return Value(Storage(&slot)); }

  bool isNil() const;
  int32_t asInteger() const;
  bool asBoolean() const;
  double asDouble() const;  // integers and singles widen
  float asSingle() const;   // integers convert
  Color asColor() const;
  String asString() const;
  Object asObject() const;
  std::string asText() const;  // a host string's text or the UTF-8 text given

  const Storage& storage() const { return v_; }
  std::string describe() const;  // for error messages: "integer 5", "string", ...

 private:
  explicit Value(Storage s) : v_(std::move(s)) {}
  Storage v_;
};

Value byRef(int32_t& slot);
Value byRef(double& slot);

}  // namespace host
