// Everything a program needs to drive plugins through the host runtime.
#pragma once

#include "host/bundles.h"
#include "host/declaration.h"
#include "host/errors.h"
#include "host/graphics.h"
#include "host/object.h"
#include "host/profile.h"
#include "host/runtime.h"
#include "host/statuses.h"
#include "host/value.h"
