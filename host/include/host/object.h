// A host object reference: an object of a plugin class, or one of the host's
// own (exceptions, memory blocks, folder items, arrays).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

struct ObjectHeader;
class Value;

class Object {
 public:
  using EventHandler = std::function<Value(Object& self, const std::vector<Value>& args)>;

  Object() = default;
  Object(const Object& other);
  Object(Object&& other) noexcept;
  Object& operator=(Object other) noexcept;
  ~Object();

  static Object adopt(ObjectHeader* header);
  static Object retain(ObjectHeader* header);

  bool isNil() const { return header_ == nullptr; }
  std::string className() const;
  ObjectHeader* header() const { return header_; }
  ObjectHeader* release();

  // Members by name, as the program's language sees them. Properties with a
  // parameter ("LineWidth(offset as integer) as double") take it in args.
  Value get(const std::string& property, const std::vector<Value>& args = {}) const;
  void set(const std::string& property, const Value& value, const std::vector<Value>& args = {});
  Value call(const std::string& method, const std::vector<Value>& args = {});

  // Attaches the program's handler for an event the class declares; it replaces
  // any handler attached before.
  void on(const std::string& event, EventHandler handler);

  // The instance data block, for programs and tests that look at it directly.
  uint8_t* data() const;

  // Host classes.
  uint8_t* memoryBlockData() const;
  int32_t memoryBlockSize() const;
  std::string folderItemPath() const;
  int32_t arrayUBound() const;
  Object arrayElement(int32_t index) const;

 private:
  explicit Object(ObjectHeader* header) : header_(header) {}
  ObjectHeader* header_ = nullptr;
};

}  // namespace host
