#pragma once

#include "extension/controls/SGControlButton.h"
#include "extension/sgb/loaders/SGControlLoader.h"

namespace engine2d::extension
{

// Makes control buttons: per-state titles, fonts, sizes, colours and background frames (the
// suffixes "|1", "|2" and "|3" name the normal, highlighted and disabled states), the zoom on
// touch, the label's anchor point and the preferred size.
class SGControlButtonLoader : public SGControlLoader
{
public:
    // A new autoreleased loader.
    static SGControlButtonLoader* loader();

protected:
    SGControlButtonLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
