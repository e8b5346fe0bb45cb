#pragma once

#include <vector>

namespace engine2d
{

class SGConfiguration;

// One engine-wide purge of the director's shutdown: its name (for logs and tests) and what
// it runs; null while the cache it names has nothing to free.
struct EnginePurge
{
    const char* name;
    void (*run)();
};

// The purges of shutdown, in the order they must run: caches that hold textures before the
// texture cache, the texture cache before the shader programs, the files last but the
// settings.
const std::vector<EnginePurge>& shutdownPurges();

// Frees what can be loaded again after a memory warning; the GL caches only when a view
// exists.
void purgeCachedEngineData(bool hasView);

// Applies the texture defaults the configuration names: the pixel format of PNG textures and
// whether PVR v2 images have premultiplied alpha.
void applyTextureConfiguration(const SGConfiguration& configuration);

// Once per frame after the scenes: the on-screen log overlay.
void visitLogOverlay();
// Switches the on-screen log overlay off.
void hideLogOverlay();

} // namespace engine2d
