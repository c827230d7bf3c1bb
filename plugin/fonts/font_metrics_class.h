// ATSFontMetricsVXN: a plain value object holding one ATSFontMetrics record.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// A new ATSFontMetricsVXN holding a copy of the whole record, version
// included, for the caller to hand to the host; nil when the host cannot make
// one. The caller keeps the record.
REALobject NewATSFontMetricsVXN(const ATSFontMetrics* metrics);
