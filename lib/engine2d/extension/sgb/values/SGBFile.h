#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

namespace engine2d::extension
{

// The placeholder a document puts where it embeds another document: it holds that document's
// root (retained) until the reader moves the root into the placeholder's place.
class SGBFile : public SGNode
{
public:
    // A new autoreleased placeholder without an embedded node.
    static SGBFile* create();

    SGNode* getEmbeddedNode() const;
    // Retains the new node before releasing the old one; null allowed.
    void setEmbeddedNode(SGNode* node);

private:
    SGBFile() = default;

    Retained<SGNode> m_embeddedNode;
};

} // namespace engine2d::extension
