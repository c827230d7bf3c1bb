/*
 * Walks the table's chains in turn and, within each, its feature entries, gathering into one set
 * the settings that would leave that chain's default flags unchanged. Fields are read only after a
 * check that enough of the table remains.
 */
#include "atsui/faces/morx_defaults.h"

#include <string_view>

#include "ats/sfnt_directory.h"

namespace platform::atsui {
namespace {

// The table header (version, unused, chain count), a chain's header
// (default flags, length, feature entries, subtables) and a feature entry
// (type, setting, enable flags, disable flags).
constexpr size_t kTableHeader = 8, kChainHeader = 16, kFeatureEntry = 12;

}  // namespace

std::optional<std::set<FeatureSetting>> morxDefaultSettings(hb_face_t* face) {
  hb_blob_t* blob = hb_face_reference_table(face, HB_TAG('m', 'o', 'r', 'x'));
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  std::optional<std::set<FeatureSetting>> settings;
  if (data != nullptr && length >= kTableHeader) {
    const ats::BigEndianFields table(std::string_view(data, length));
    settings.emplace();
    const uint32_t chains = table.u32(4);
    size_t at = kTableHeader;
    for (uint32_t chain = 0; chain < chains && length - at >= kChainHeader; ++chain) {
      const uint32_t defaults = table.u32(at);
      const uint32_t chainLength = table.u32(at + 4);
      const uint32_t entries = table.u32(at + 8);
      for (size_t entry = at + kChainHeader, index = 0;
           index < entries && length - entry >= kFeatureEntry; ++index, entry += kFeatureEntry) {
        const uint32_t enable = table.u32(entry + 4), disable = table.u32(entry + 8);
        // With defaults 5, enable 4 and disable ~4, (5 & ~4) | 4 is 5 again, so the setting is
        // kept; with defaults 1 the result is 5, so it is not.
        if (((defaults & disable) | enable) == defaults) {
          settings->insert({table.u16(entry), table.u16(entry + 2)});
        }
      }
      // Keeps at within length, so the unsigned length - at cannot wrap, and makes each step move
      // forward.
      if (chainLength < kChainHeader || chainLength > length - at) break;
      at += chainLength;
    }
  }
  hb_blob_destroy(blob);
  return settings;
}

}  // namespace platform::atsui
