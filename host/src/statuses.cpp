// Status names through the platform's published calls, which hold the one
// table of them.
#include "host/statuses.h"

#include <CoreServices/CoreServices.h>

#include "host/errors.h"
#include "host/value.h"

namespace host {
namespace {

// Text for the one status the platform's calls are not asked about: both functions below test for
// kNoCallMade before they look up a name.
constexpr const char* kNoCallMadeName = "no call made";
constexpr const char* kNoCallMadeMeaning =
    "the member made no font-services call, or it could not be made";

}  // namespace

std::string statusName(int32_t status) {
  if (status == kNoCallMade) return kNoCallMadeName;
  const std::string name = GetMacOSStatusErrorString(status);
  // An empty name means the platform has none for this status; the number stands in, so the result
  // is not empty.
  return name.empty() ? std::to_string(status) : name;
}

std::string describeStatus(int32_t status) {
  if (status == kNoCallMade) {
    return std::string(kNoCallMadeName) + " (-1): " + kNoCallMadeMeaning;
  }
  const std::string name = GetMacOSStatusErrorString(status);
  if (name.empty()) return "status " + std::to_string(status);
  return name + " (" + std::to_string(status) + "): " + GetMacOSStatusCommentString(status);
}

void requireNoError(const Object& object, const std::string& what) {
  // Zero alone passes: kNoCallMade, shown above as -1, throws too, with its meaning in the
  // message.
  const int32_t status = object.get("Lasterror").asInteger();
  if (status != 0) throw HostError(object.className() + " " + what + ": " + describeStatus(status));
}

}  // namespace host
