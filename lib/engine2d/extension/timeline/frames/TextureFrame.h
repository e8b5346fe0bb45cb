#pragma once

#include "extension/timeline/frames/Frame.h"

#include <string>

namespace engine2d
{
class SGSprite;
}

namespace studio::timeline
{

// Shows another picture on a sprite node: a sprite frame of the shared cache by that name,
// else the image file of that name. Does nothing on a node that is no sprite.
class TextureFrame : public Frame
{
public:
    // Autoreleased; no texture name.
    static TextureFrame* create();

    // Also keeps the node as a sprite (null when it is none).
    void setNode(engine2d::SGNode* node) override;
    void onEnter(Frame* next) override;
    Frame* clone() override;

    void setTextureName(const std::string& textureName);
    const std::string& getTextureName() const;

private:
    engine2d::SGSprite* m_sprite = nullptr;
    std::string m_textureName;
};

} // namespace studio::timeline
