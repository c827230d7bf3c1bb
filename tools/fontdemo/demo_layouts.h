// Text layouts for the demo's commands, made through the plugin's
// ATSUTextLayoutVXN class from styled runs of UTF-8 text.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fontdemo {

// The number of UTF-16 units of the text; throws when it is not UTF-8.
int32_t utf16Length(const std::string& utf8);

// One style run, in UTF-16 units of the text.
struct StyledRun {
  int32_t start;
  int32_t length;
  host::Object style;
};

// A layout over the whole text with the runs, which must cover it in order;
// throws when the plugin refuses it.
host::Object layoutWithRuns(host::Runtime& runtime, const std::string& text,
                            const std::vector<StyledRun>& runs);

}  // namespace fontdemo
