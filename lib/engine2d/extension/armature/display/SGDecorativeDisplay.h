#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/collider/SGColliderDetector.h"

namespace engine2d::extension
{

// One display slot of a bone: the display node, the data it was built from and the optional
// collider detector of a sprite display; all three retained.
class SGDecorativeDisplay : public SGObject
{
public:
    SGDecorativeDisplay() = default;

    // Autoreleased; all three empty.
    static SGDecorativeDisplay* create();
    virtual bool init() { return true; }

    virtual SGNode* getDisplay() const { return m_display.get(); }
    virtual void setDisplay(SGNode* display) { m_display.reset(display); }
    virtual SGDisplayData* getDisplayData() const { return m_displayData.get(); }
    virtual void setDisplayData(SGDisplayData* data) { m_displayData.reset(data); }
    virtual SGColliderDetector* getColliderDetector() const { return m_colliderDetector.get(); }
    virtual void setColliderDetector(SGColliderDetector* detector)
    {
        m_colliderDetector.reset(detector);
    }

private:
    Retained<SGNode> m_display;
    Retained<SGDisplayData> m_displayData;
    Retained<SGColliderDetector> m_colliderDetector;
};

} // namespace engine2d::extension
