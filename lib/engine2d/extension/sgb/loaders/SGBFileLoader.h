#pragma once

#include "extension/sgb/loaders/SGNodeLoader.h"
#include "extension/sgb/values/SGBFile.h"

namespace engine2d::extension
{

// Makes sub-document placeholders; "sgbFile" names the embedded document, whose root the reader
// then puts in the placeholder's place.
class SGBFileLoader : public SGNodeLoader
{
public:
    // A new autoreleased loader.
    static SGBFileLoader* loader();

protected:
    SGBFileLoader();

    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
};

} // namespace engine2d::extension
