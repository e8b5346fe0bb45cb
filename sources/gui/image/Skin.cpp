#include "gui/image/Skin.h"

#include "gui/image/IImage.h"

namespace gui
{

Skin::~Skin()
{
    // In state order, which the map's own destruction does not keep.
    for (auto& entry : m_images)
    {
        entry.second.reset();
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
    engine2d::Retained<IImage>& slot = m_images[state];
    if (slot || image == nullptr)
    {
        return;
    }
    slot.reset(image);
}

IImage* Skin::getStateImage(int state)
{
    return m_images[state].get();
}

} // namespace gui
