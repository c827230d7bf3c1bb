// Everything a program needs to drive plugins through the host runtime.
#pragma once

#include "host/declaration.h"
#include "host/errors.h"
#include "host/object.h"
#include "host/profile.h"
#include "host/runtime.h"
#include "host/value.h"
