/*
 * Picks images from a skin and sets or saves where they are drawn. A null image or skin is
 * accepted throughout, so widgets can pass on what they have without testing it.
 */
#include "gui/widget/skin_images.h"

#include "gui/image/IImage.h"
#include "gui/image/Skin.h"

namespace gui
{

void placeImage(IImage* image, const Color& color, const Block& block, const Block* clip)
{
    if (image == nullptr)
    {
        return;
    }
    image->setColor(color);
    image->setBlock(block);
    // Without a clip the image keeps the one it had.
    if (clip != nullptr)
    {
        image->setClip(*clip);
    }
}

ImagePlacement capturePlacement(const IImage* image)
{
    ImagePlacement placement;
    if (image != nullptr)
    {
        placement.block = image->getBlock();
        placement.clip = image->getClip();
        placement.color = image->getColor();
    }
    return placement;
}

void applyPlacement(IImage* image, const ImagePlacement& placement)
{
    if (image != nullptr)
    {
        image->setBlock(placement.block);
        image->setClip(placement.clip);
        image->setColor(placement.color);
    }
}

IImage* chooseSkinImage(Skin* skin, int index, IImage* current)
{
    if (skin == nullptr)
    {
        return current;
    }
    IImage* image = skin->getStateImage(index);
    return image != nullptr ? image : current;
}

// Disabled wins over the skin state: a checked widget in state 1 gets 6 while enabled and 4 once
// disabled.
int checkableBackgroundIndex(bool isEnabled, int skinState, bool isChecked)
{
    if (!isEnabled)
    {
        return isChecked ? 4 : 1;
    }
    switch (skinState)
    {
    case 0:
        return isChecked ? 5 : 2;
    case 1:
    case 2:
        return isChecked ? 6 : 3;
    // Reached only by an enabled widget, and ignores the check mark.
    default:
        return 2;
    }
}

} // namespace gui
