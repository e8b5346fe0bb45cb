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
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const SGSize& size, SGBReader* reader) override;
    void applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name, bool flag,
                           SGBReader* reader) override;
    void applySubDocumentProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  SGNode* subDocumentRoot, SGBReader* reader) override;
    void applyFloatProperty(SGNode* node, SGNode* parent, const std::string& name, float value,
                            SGBReader* reader) override;
    void applyLabeledIntegerProperty(SGNode* node, SGNode* parent, const std::string& name,
                                     int value, SGBReader* reader) override;
};

} // namespace engine2d::extension
