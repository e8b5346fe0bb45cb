#pragma once

// ScriptArgs is part of the binding kit; bindings not yet on the kit include it here.
#include "scripting/lua/kit/ScriptArgs.h"
