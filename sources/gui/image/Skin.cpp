#include "gui/image/Skin.h"

#include "gui/image/IImage.h"

namespace gui
{

Skin::~Skin()
{
    for (auto& entry : m_images)
    {
        if (entry.second != nullptr)
        {
            entry.second->release();
        }
    }
}

Skin* Skin::create()
{
    auto* skin = new Skin();
    skin->autorelease();
    return skin;
}

void Skin::setStateImage(IImage* image, int state)
{
    IImage*& slot = m_images[state];
    if (slot != nullptr || image == nullptr)
    {
        return;
    }
    image->retain();
    slot = image;
}

IImage* Skin::getStateImage(int state)
{
    return m_images[state];
}

} // namespace gui
