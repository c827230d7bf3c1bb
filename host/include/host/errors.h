// What the facade throws to the program.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// A mistake of the program or of a bundle: an unknown class or member, a wrong
// argument, a bundle that cannot be loaded. The message names what was wrong.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An exception that a plugin raised; thrown when the plugin function returns.
class HostException : public std::runtime_error {
 public:
  HostException(std::string className, std::string message)
      : std::runtime_error(className + ": " + message),
        className_(std::move(className)),
        message_(std::move(message)) {}
  const std::string& className() const { return className_; }
  const std::string& message() const { return message_; }

 private:
  std::string className_;
  std::string message_;
};

}  // namespace host
