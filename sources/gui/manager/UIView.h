#pragma once

#include "core/base/Retained.h"

namespace engine2d
{
class SGNode;
}

namespace gui
{

// A named screen of UI that the manager shows under a parent node and hides again. It gets
// its node the first time it is shown, and onCreate runs then, once.
class UIView
{
public:
    UIView() = default;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;
    virtual ~UIView();

    virtual void onCreate()
    {
    }

    engine2d::SGNode* getWidgetNode() const
    {
        return m_node.get();
    }
    bool isShown() const
    {
        return m_isShown;
    }

private:
    friend class UIManager;

    // Retains the node.
    void setWidgetNode(engine2d::SGNode* node);

    engine2d::Retained<engine2d::SGNode> m_node;
    bool m_isShown = false;
};

} // namespace gui
