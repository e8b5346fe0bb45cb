#pragma once

#include "extension/sgb/loaders/SGNodeLoader.h"

namespace engine2d::extension
{

// The properties of every control: enabled, selected and its handler. Makes no node of its own.
class SGControlLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGControlLoader* loader();

protected:
    SGControlLoader();

    // Null: only the loaders of concrete item and control classes make nodes.
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
