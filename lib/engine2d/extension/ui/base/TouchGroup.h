#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGLayer.h"

#include <map>
#include <vector>

namespace engine2d::ui
{

class Widget;

// The layer that puts a widget tree into a scene: it owns a root widget, takes single
// touches from the scene while it runs, offers each new touch to its widgets deepest and
// last-added first, and feeds the rest of that touch to the widget that took it. Every touch
// keeps its own selected widgets, so two fingers on two widgets do not mix their phases.
class TouchGroup : public SGLayer
{
public:
    TouchGroup();
    ~TouchGroup() override;

    // Autoreleased; null when init fails (no director).
    static TouchGroup* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    virtual void clear();
    Widget* getWidgetByTag(int tag);
    Widget* getWidgetByName(const char* name);
    Widget* getRootWidget() const;

    // Claims the touch when a widget takes it.
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    bool findTouchedWidget(Widget* widget, SGTouch* touch, SGEvent* event,
                           std::vector<Retained<Widget>>& selected);
    // Takes the touch's selected widgets off the table.
    std::vector<Retained<Widget>> takeSelected(SGTouch* touch);
    // Whether the widget still hangs in this group's tree: a handler may have removed it, and
    // the rest of its touch then goes nowhere.
    bool holds(const Widget* widget) const;

    Retained<Widget> m_rootWidget;
    std::map<const SGTouch*, std::vector<Retained<Widget>>> m_selectedByTouch;
};

} // namespace engine2d::ui
