#pragma once

namespace engine2d
{

class SGNode;
class SGRenderTexture;

// A render texture of the window size, its sprite centred in the window, holding one picture
// of the scene (drawn over a clear to opaque black when isClearedToBlack). Autoreleased; null
// when the texture cannot be made.
SGRenderTexture* captureScene(SGNode* scene, bool isClearedToBlack);

} // namespace engine2d
