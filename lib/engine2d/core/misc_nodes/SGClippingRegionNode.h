#pragma once

#include "core/math/SGRect.h"
#include "core/node/SGNode.h"

namespace engine2d
{

// Clips its children to an axis-aligned rectangle through the GL scissor test. Nested
// regions do not intersect: the inner one replaces the box while it draws and puts the outer
// one back afterwards. Main (GL) thread only.
class SGClippingRegionNode : public SGNode
{
public:
    static SGClippingRegionNode* create();
    static SGClippingRegionNode* create(const SGRect& clippingRegion);

    ~SGClippingRegionNode() override;

    void visit() override;

    const SGRect& getClippingRegion() const;
    // Also sets the content size to the region's size.
    void setClippingRegion(const SGRect& clippingRegion);
    bool isClippingEnabled() const;
    void setClippingEnabled(bool enabled);

private:
    void applyScissor();

    SGRect m_clippingRegion;
    bool m_clippingEnabled = true;
};

} // namespace engine2d
