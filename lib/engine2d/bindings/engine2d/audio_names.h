#pragma once

// The sound facade under the unqualified name the audio package file declares it by.
#include "sound/SimpleAudioEngine.h"

using sound::SimpleAudioEngine;
