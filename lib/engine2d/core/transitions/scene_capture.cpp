/*
 * Draws a node tree once into a texture of the window's size and returns the node that shows it.
 * The picture is taken during the call, so later changes to the scene do not appear in it.
 */
#include "core/transitions/scene_capture.h"

#include "core/director/SGDirector.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/sprite_nodes/SGSprite.h"

namespace engine2d
{

SGRenderTexture* captureScene(SGNode* scene, bool isClearedToBlack)
{
    const SGSize win = SGDirector::currentDirector()->getWinSize();
    SGRenderTexture* texture =
        SGRenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (texture == nullptr)
    {
        return nullptr;
    }
    texture->getSprite()->setAnchorPoint(SGPoint(0.5f, 0.5f));
    texture->setPosition(SGPoint(win.width / 2, win.height / 2));
    texture->setAnchorPoint(SGPoint(0.5f, 0.5f));
    if (isClearedToBlack)
    {
        texture->clear(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Drawing goes to the texture only between begin and end, so the visit has to stay inside the
    // pair.
    texture->begin();
    scene->visit();
    texture->end();
    return texture;
}

} // namespace engine2d
