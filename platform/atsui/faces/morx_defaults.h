// Which feature settings a font's extended metamorphosis ('morx') table
// turns on by default: its 'feat' table lists the settings, and for a type
// that is not exclusive only the chains say which half is the default.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include <hb.h>

namespace platform::atsui {

using FeatureSetting = std::pair<uint16_t, uint16_t>;  // type, setting

// The settings of the chains' feature entries whose flags each chain's
// default flags already hold; nullopt for a face without a morx table.
std::optional<std::set<FeatureSetting>> morxDefaultSettings(hb_face_t* face);

}  // namespace platform::atsui
