/*
 * Changes a sprite's picture when the frame is entered. setNode casts the node once and keeps the
 * result, and onEnter works on that pointer, so the node must be set before the frame can show
 * anything.
 */
#include "extension/timeline/frames/TextureFrame.h"

#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"

namespace studio::timeline
{

TextureFrame* TextureFrame::create()
{
    auto* frame = new TextureFrame();
    frame->autorelease();
    return frame;
}

void TextureFrame::setNode(engine2d::SGNode* node)
{
    Frame::setNode(node);
    m_sprite = dynamic_cast<engine2d::SGSprite*>(node);
}

void TextureFrame::onEnter(Frame*)
{
    if (m_sprite == nullptr)
    {
        return;
    }
    engine2d::SGSpriteFrame* spriteFrame =
        engine2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
            m_textureName.c_str());
    if (spriteFrame != nullptr)
    {
        // Re-initialises the same sprite object instead of replacing it, so pointers to the node
        // stay valid.
        m_sprite->initWithSpriteFrame(spriteFrame);
    }
    else
    {
        m_sprite->initWithFile(m_textureName.c_str());
    }
}

Frame* TextureFrame::clone()
{
    TextureFrame* frame = create();
    frame->cloneProperty(this);
    // The sprite pointer is not copied here; setNode supplies it.
    frame->m_textureName = m_textureName;
    return frame;
}

void TextureFrame::setTextureName(const std::string& textureName)
{
    m_textureName = textureName;
}

const std::string& TextureFrame::getTextureName() const
{
    return m_textureName;
}

} // namespace studio::timeline
