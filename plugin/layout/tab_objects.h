// ATSUTabVXN objects to and from ATSUI's tab records.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// A new ATSUTabVXN holding the record, with the lock of its creation for the
// caller to give up; nil when the host cannot make one.
REALobject NewATSUTabVXN(ATSUTab tab);

// The object's tab stop (any object's first two words, as the class is not
// tested); a left tab at 0 for nil.
ATSUTab GetATSUTab(REALobject tab);
