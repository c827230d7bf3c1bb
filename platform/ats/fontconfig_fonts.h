// The fonts that fontconfig lists under the current configuration (so
// FONTCONFIG_FILE chooses them, as for every fontconfig program), and the
// directories it scans for them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform::ats {

struct FontconfigListing {
  std::map<std::string, std::vector<long>> faces;  // file -> face indices
  std::vector<std::string> directories;            // with every subdirectory scanned
};

// Loads the configuration afresh, so a call sees the files as they are now.
FontconfigListing listFontconfigFonts();

}  // namespace platform::ats
