#pragma once

namespace engine2d
{

// Gives the director the render layer's caches to purge (bitmap-font configurations,
// animations, sprite frames, textures, shader programs) and the texture settings of the
// configuration to apply. Call once at start-up, before the director is made; tests call it
// in their fixtures.
void installRenderCaches();

// Takes them away again.
void uninstallRenderCaches();

} // namespace engine2d
