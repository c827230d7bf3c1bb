// The Quartz colours that a style's attributes or a layout's controls name,
// held (retained) by the style or layout while it names them, as
// reference-counted objects are held everywhere else: a program may release
// its own reference as soon as it has set the attribute.
#pragma once

#include <map>
#include <vector>

#include <ApplicationServices/CGColor.h>

#include "atsui/published_tags.h"

namespace platform::atsui {

class HeldColours {
 public:
  HeldColours() = default;
  // A copy holds the same colours again.
  HeldColours(const HeldColours& other);
  HeldColours& operator=(const HeldColours& other);
  HeldColours(HeldColours&& other) noexcept;
  HeldColours& operator=(HeldColours&& other) noexcept;
  ~HeldColours();

  // Holds these colours (NULLs are skipped) and lets go of the others.
  void holdOnly(const std::vector<CGColorRef>& colours);

 private:
  void releaseAll();
  std::vector<CGColorRef> colours_;
};

// Appends the colours that the values of the table's colour tags in the map
// name.
void appendNamedColours(const TagTable& table,
                        const std::map<ATSUAttributeTag, AttributeBytes>& values,
                        std::vector<CGColorRef>* colours);

}  // namespace platform::atsui
