/*
 * Turns UTF-8 text and styled runs into one plugin layout object. The text is measured in UTF-16
 * units first, because the layout call and the runs count in those rather than in bytes. The runs
 * then travel as two parallel memory blocks, one of lengths and one of style handles.
 */
#include "demo_layouts.h"

#include <cstring>
#include <stdexcept>

#include "checked_calls.h"

namespace fontdemo {
namespace {

host::Object entriesBlock(host::Runtime& runtime, const std::vector<uint32_t>& entries) {
  std::string bytes(entries.size() * sizeof(uint32_t), '\0');
  // The data pointer of an empty vector may be null, which memcpy must not get even for zero
  // bytes.
  if (!entries.empty()) std::memcpy(bytes.data(), entries.data(), bytes.size());
  return runtime.makeMemoryBlock(bytes);
}

}  // namespace

int32_t utf16Length(const std::string& utf8) {
  int32_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t bytes = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    // A stray continuation byte gives 0 and stops here; the size test keeps the loop below from
    // reading past a sequence cut short.
    if (bytes == 0 || i + bytes > utf8.size()) throw std::invalid_argument("the text is not UTF-8");
    for (size_t k = 1; k < bytes; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        throw std::invalid_argument("the text is not UTF-8");
      }
    }
    units += bytes == 4 ? 2 : 1;  // beyond the BMP: a surrogate pair
    i += bytes;
  }
  return units;
}

host::Object layoutWithRuns(host::Runtime& runtime, const std::string& text,
                            const std::vector<StyledRun>& runs) {
  const int32_t length = utf16Length(text);
  std::vector<uint32_t> lengths, styles;
  for (const StyledRun& run : runs) {
    // Starts are not passed on, so order and lengths alone place the runs.
    lengths.push_back(static_cast<uint32_t>(run.length));
    styles.push_back(static_cast<uint32_t>(run.style.get("Handle").asInteger()));
  }
  host::Object layout = runtime.create("ATSUTextLayoutVXN");
  layout.call("CreateTextLayoutWithText",
              {text, 0, length, length, static_cast<int32_t>(runs.size()),
               entriesBlock(runtime, lengths), entriesBlock(runtime, styles)});
  requireSuccess(layout, "CreateTextLayoutWithText");
  return layout;
}

}  // namespace fontdemo
