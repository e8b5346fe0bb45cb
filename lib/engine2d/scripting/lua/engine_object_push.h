#pragma once

// pushEngineObject is part of the binding kit; code not yet on the kit includes it here.
#include "scripting/lua/kit/ownership.h"
