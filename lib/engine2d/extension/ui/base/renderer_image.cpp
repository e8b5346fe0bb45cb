/*
 * Loads, stretches and mirrors the image node a widget draws with, which is either a nine-slice
 * sprite or a plain one. Apart from the factory, the helpers find the kind by dynamic_cast on each
 * call and keep no state, so a null renderer falls through without effect.
 */
#include "extension/ui/base/renderer_image.h"

#include "core/log/SGLog.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/scale9/SGScale9Sprite.h"

namespace engine2d::ui
{

using extension::SGScale9Sprite;

SGNode* createImageRenderer(bool isScale9)
{
    if (isScale9)
    {
        return SGScale9Sprite::create();
    }
    return SGSprite::create();
}

bool loadImageIntoRenderer(SGNode* renderer, const char* file, TextureResType type,
                           const SGRect& capInsets)
{
    if (renderer == nullptr || file == nullptr || file[0] == '\0')
    {
        return false;
    }
    bool isLoaded = false;
    if (auto* nine = dynamic_cast<SGScale9Sprite*>(renderer))
    {
        if (type == UI_TEX_TYPE_LOCAL)
        {
            isLoaded = nine->initWithFile(file);
        }
        else if (type == UI_TEX_TYPE_PLIST)
        {
            isLoaded = nine->initWithSpriteFrameName(file);
        }
        // Set after the init call, so no insets that the init leaves behind can replace them.
        nine->setCapInsets(capInsets);
    }
    else if (auto* sprite = dynamic_cast<SGSprite*>(renderer))
    {
        if (type == UI_TEX_TYPE_LOCAL)
        {
            isLoaded = sprite->initWithFile(file);
        }
        else if (type == UI_TEX_TYPE_PLIST)
        {
            isLoaded = sprite->initWithSpriteFrameName(file);
        }
    }
    if (!isLoaded)
    {
        // Also reached when the type is neither constant or the renderer is neither kind, since
        // isLoaded then stays false; a null or empty name returned earlier without a log entry.
        SGLogError("widget image \"%s\" (type %d) could not be loaded", file,
                    static_cast<int>(type));
    }
    return isLoaded;
}

void setRendererCapInsets(SGNode* renderer, const SGRect& capInsets)
{
    if (auto* nine = dynamic_cast<SGScale9Sprite*>(renderer))
    {
        nine->setCapInsets(capInsets);
    }
}

void setRendererPreferredSize(SGNode* renderer, const SGSize& size)
{
    if (auto* nine = dynamic_cast<SGScale9Sprite*>(renderer))
    {
        nine->setPreferredSize(size);
    }
}

void flipRendererX(SGNode* renderer, bool flipped)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(renderer))
    {
        sprite->setFlipX(flipped);
    }
    else if (renderer != nullptr)
    {
        // Writes the whole horizontal scale, so a scale of 2 set earlier becomes -1 or 1.
        renderer->setScaleX(flipped ? -1.0f : 1.0f);
    }
}

void flipRendererY(SGNode* renderer, bool flipped)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(renderer))
    {
        sprite->setFlipY(flipped);
    }
    else if (renderer != nullptr)
    {
        renderer->setScaleY(flipped ? -1.0f : 1.0f);
    }
}

} // namespace engine2d::ui
