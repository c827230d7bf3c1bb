// The text of a font's name record as a host string.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// A new host string over the record's bytes in the encoding FindEncoding gave;
// nil for an empty record. Unicode records are stored big-endian, while the
// host reads its Unicode encoding in the processor's byte order, so their
// units are put in that order first.
REALstring FontNameRecordString(const void* bytes, ByteCount length, uint32_t encoding);
