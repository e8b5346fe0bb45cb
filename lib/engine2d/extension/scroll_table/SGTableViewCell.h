#pragma once

#include "core/node/SGNode.h"
#include "extension/scroll_table/SGArrayForObjectSorting.h"
#include "extension/scroll_table/SGSortableObject.h"

namespace engine2d::extension
{

// One row or column of a table view; its index is also its sort id.
class SGTableViewCell : public SGNode, public SGSortableObject
{
public:
    // Autoreleased.
    static SGTableViewCell* create();

    virtual unsigned int getIdx();
    virtual void setIdx(unsigned int index);
    // Marks the cell free: the index becomes invalid.
    void reset();
    void setObjectID(unsigned int objectID) override;
    unsigned int getObjectID() override;

private:
    unsigned int m_index = kSGInvalidIndex;
};

} // namespace engine2d::extension
