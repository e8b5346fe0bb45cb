#pragma once

#include "core/node/SGNode.h"

namespace engine2d::extension
{

class SGNodeLoader;

// Told about each node a document reader has finished, children included.
class SGNodeLoaderListener
{
public:
    virtual ~SGNodeLoaderListener() = default;

    virtual void nodeLoaded(SGNode* node, SGNodeLoader* loader) = 0;
};

} // namespace engine2d::extension
