#pragma once

namespace engine2d::ui
{

class Widget;

// Searches of widget trees. The first three walk depth-first in pre-order over widget
// children (the root first); each answers null for a null root or when nothing matches.
class UIHelper
{
public:
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const char* name);
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);
    // Among the root's direct widget children only: the first whose relative layout
    // parameter has this relative name.
    static Widget* seekWidgetByRelativeName(Widget* root, const char* name);
};

} // namespace engine2d::ui
