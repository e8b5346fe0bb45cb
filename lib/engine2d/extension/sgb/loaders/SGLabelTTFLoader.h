#pragma once

#include "core/label_nodes/SGLabelTTF.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes system-font labels: colour, opacity, blend function, font, text, alignments and dimensions.
class SGLabelTTFLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGLabelTTFLoader* loader();

protected:
    SGLabelTTFLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
