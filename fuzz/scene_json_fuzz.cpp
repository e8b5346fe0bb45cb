// Reads arbitrary bytes as a JSON Studio scene with its components and triggers.
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return readSceneInput(".json", data, size);
}
