#pragma once

// runGuarded is part of the binding kit; bindings not yet on the kit include it here.
#include "scripting/lua/kit/run_guarded.h"
