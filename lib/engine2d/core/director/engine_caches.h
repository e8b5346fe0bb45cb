#pragma once

#include <vector>

namespace engine2d
{

class SGConfiguration;

// What the director does to the render layer's caches (bitmap-font configurations,
// animations, sprite frames, textures, shader programs), which it cannot include: the render
// layer gives it these with installRenderCaches at start-up. Until then the purges and the
// texture settings below leave those caches alone.
struct RenderCaches
{
    void (*purgeBitmapFontConfigurations)();
    void (*freeDrawPrimitives)();
    void (*purgeAnimations)();
    void (*purgeSpriteFrames)();
    void (*purgeTextures)();
    void (*removeUnusedTextures)();
    void (*purgeShaders)();
    void (*applyTextureConfiguration)(const SGConfiguration& configuration);
};

// Not owned; null takes them away again. Main thread only.
void setRenderCaches(const RenderCaches* caches);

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
