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

bool loadImageIntoRenderer(SGNode* renderer, bool isScale9, const char* file,
                           TextureResType type, const SGRect& capInsets)
{
    if (renderer == nullptr || file == nullptr || file[0] == '\0')
    {
        return false;
    }
    bool isLoaded = false;
    if (isScale9)
    {
        auto* sprite = static_cast<SGScale9Sprite*>(renderer);
        if (type == UI_TEX_TYPE_LOCAL)
        {
            isLoaded = sprite->initWithFile(file);
        }
        else if (type == UI_TEX_TYPE_PLIST)
        {
            isLoaded = sprite->initWithSpriteFrameName(file);
        }
        sprite->setCapInsets(capInsets);
    }
    else
    {
        auto* sprite = static_cast<SGSprite*>(renderer);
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
        SGLogFormat("widget image \"%s\" (type %d) could not be loaded", file,
                    static_cast<int>(type));
    }
    return isLoaded;
}

void setRendererCapInsets(SGNode* renderer, bool isScale9, const SGRect& capInsets)
{
    if (isScale9 && renderer != nullptr)
    {
        static_cast<SGScale9Sprite*>(renderer)->setCapInsets(capInsets);
    }
}

void setRendererPreferredSize(SGNode* renderer, bool isScale9, const SGSize& size)
{
    if (isScale9 && renderer != nullptr)
    {
        static_cast<SGScale9Sprite*>(renderer)->setPreferredSize(size);
    }
}

void flipRendererX(SGNode* renderer, bool isScale9, bool flipped)
{
    if (isScale9)
    {
        renderer->setScaleX(flipped ? -1.0f : 1.0f);
    }
    else
    {
        static_cast<SGSprite*>(renderer)->setFlipX(flipped);
    }
}

void flipRendererY(SGNode* renderer, bool isScale9, bool flipped)
{
    if (isScale9)
    {
        renderer->setScaleY(flipped ? -1.0f : 1.0f);
    }
    else
    {
        static_cast<SGSprite*>(renderer)->setFlipY(flipped);
    }
}

} // namespace engine2d::ui
