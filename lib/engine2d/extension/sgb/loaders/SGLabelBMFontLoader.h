#pragma once

#include "core/label_nodes/SGLabelBMFont.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes bitmap-font labels: colour, opacity, blend function, font file and text.
class SGLabelBMFontLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGLabelBMFontLoader* loader();

protected:
    SGLabelBMFontLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
