#pragma once

#include "extension/scroll_table/SGScrollView.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// Makes scroll views: the view size (from "contentSize"), clipping, bouncing, the container
// (a sub-document), scale and direction.
class SGScrollViewLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGScrollViewLoader* loader();

protected:
    SGScrollViewLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
