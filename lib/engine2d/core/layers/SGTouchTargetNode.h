#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGNode;
class SGSet;
class SGTouch;

// A node that takes part in the current gesture of its scene, with the touch mode it had
// when the gesture reached it and, one by one, the id of the touch it follows.
class SGTouchTargetNode : public SGObject
{
public:
    // Autoreleased; null for a null node.
    static SGTouchTargetNode* create(SGNode* node);

    bool initWithNode(SGNode* node);

    SGNode* getNode() const;
    int getTouchMode() const;
    void setTouchId(int touchId);
    int getTouchId() const;

    // The touch this record follows within the set; null when it is not part of it.
    SGTouch* findTouch(SGSet* touches) const;
    // The first touch of the set, in set order, with the id; null when none has it.
    static SGTouch* findTouchFromTouchesSet(SGSet* touches, int touchId);

private:
    Retained<SGNode> m_node;
    int m_touchMode = 0;
    int m_touchId = 0;
};

} // namespace engine2d
