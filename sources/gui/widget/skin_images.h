#pragma once

#include "gui/gui_types.h"
#include "gui/image/IImage.h"

namespace gui
{

class Skin;
class Widget;

// Gives an image the widget's colour and a block, and the clip when one is given; nothing
// for a null image.
void placeImage(IImage* image, const Color& color, const Block& block, const Block* clip);

// Where an image goes for one widget. Widgets that share a skin share its images, so each
// keeps its placement from its refresh and gives it back to the image before each draw.
struct ImagePlacement
{
    Block block;
    Block clip = IImage::kDefaultClip;
    Color color = kColorWhite;
};

// The image's current placement; the default one for a null image.
ImagePlacement capturePlacement(const IImage* image);
// Nothing for a null image.
void applyPlacement(IImage* image, const ImagePlacement& placement);

// The skin's image for the state index when it has one, else current; current without a
// skin.
IImage* chooseSkinImage(Skin* skin, int index, IImage* current);

// The skin index of a checkable widget's background: disabled 4 or 1, skin state 0 5 or 2,
// states 1 and 2 6 or 3, any other state 2 (checked or not).
int checkableBackgroundIndex(bool isEnabled, int skinState, bool isChecked);

} // namespace gui
