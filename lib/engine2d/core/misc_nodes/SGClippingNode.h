#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

namespace engine2d
{

// Clips its children to the pixels a stencil node covers, with one bit of the GL stencil
// buffer per nesting level (the outermost bit 0). With an alpha threshold below 1 the
// stencil's sprites cover only pixels whose alpha exceeds it; inverted, the children are
// drawn only outside the stencil. The stencil is retained and not parented: it enters and
// exits with this node and is drawn only inside its visit. Main (GL) thread only.
class SGClippingNode : public SGNode
{
public:
    static SGClippingNode* create();
    static SGClippingNode* create(SGNode* stencil);

    ~SGClippingNode() override;

    bool init() override;
    virtual bool init(SGNode* stencil);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionStart() override;
    void visit() override;

    SGNode* getStencil() const;
    // Does not run the new stencil's enter handling.
    void setStencil(SGNode* stencil);
    float getAlphaThreshold() const;
    void setAlphaThreshold(float alphaThreshold);
    bool isInverted() const;
    void setInverted(bool inverted);

    // Stencil bits of the context, read at the first initialisation; −1 before it.
    static int getStencilBits();

private:
    void drawStencil();

    Retained<SGNode> m_stencil;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

} // namespace engine2d
