// The process's catalogue. It is built from fontconfig's fonts on first use;
// from then on fontconfig's font directories are watched, and a font file
// that appears, changes or goes away there updates the catalogue and posts a
// notification, with no call from the program.
#pragma once

#include "ats/catalogue.h"

namespace platform::ats {

Catalogue& sharedCatalogue();

// Reads fontconfig's configuration and directories afresh and brings the
// system fonts in line with them. True when the catalogue changed.
bool rescanSystemFonts();

}  // namespace platform::ats
