// The font and text services of the platform, as the plugin includes them.
#pragma once

#include <ApplicationServices/ATSTypes.h>
#include <MacTypes.h>
