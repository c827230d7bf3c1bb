// Factory of ATSUStyleVXN objects for members that hand a style out.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// A new ATSUStyleVXN that owns the style (Release set), for the caller to
// hand to the host; nil for no style or when the host cannot make one, and
// the style then still belongs to the caller.
REALobject NewATSUStyleVXN(ATSUStyle style);
