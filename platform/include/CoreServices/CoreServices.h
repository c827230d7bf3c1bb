// The CoreServices subset of the platform: files, folders, text encodings.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/Debugging.h>
#include <CoreServices/Files.h>
#include <CoreServices/Folders.h>
#include <CoreServices/MacErrors.h>
#include <CoreServices/Script.h>
#include <CoreServices/TextCommon.h>
#include <MacTypes.h>
