// Reads arbitrary bytes as a CSB Studio scene with its components and triggers.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return readSceneInput(".csb", data, size);
}
