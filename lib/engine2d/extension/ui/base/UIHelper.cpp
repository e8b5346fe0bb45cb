/*
 * Finds widgets in a tree by tag, name, action tag or relative layout name. Three of the searches
 * share one recursive walk and differ only in the test they pass to it; the relative-name search
 * looks at direct children alone.
 */
#include "extension/ui/base/UIHelper.h"

#include "extension/ui/base/Widget.h"

#include <cstring>
#include <functional>

namespace engine2d::ui
{

namespace
{

// The first match in pre-order wins. If the root's first child holds a grandchild with tag 3 and
// its second child also has tag 3, the grandchild is returned, because the first branch is
// searched completely before the second.
Widget* seekPreOrder(Widget* root, const std::function<bool(Widget*)>& matches)
{
    if (root == nullptr)
    {
        return nullptr;
    }
    if (matches(root))
    {
        return root;
    }
    for (Widget* child : root->getWidgetChildren())
    {
        if (Widget* found = seekPreOrder(child, matches))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Widget* UIHelper::seekWidgetByTag(Widget* root, int tag)
{
    return seekPreOrder(root, [tag](Widget* widget) { return widget->getTag() == tag; });
}

Widget* UIHelper::seekWidgetByName(Widget* root, const char* name)
{
    // strcmp must not be given a null pointer, so this is answered before the walk.
    if (name == nullptr)
    {
        return nullptr;
    }
    return seekPreOrder(root, [name](Widget* widget)
                        { return std::strcmp(widget->getName(), name) == 0; });
}

Widget* UIHelper::seekActionWidgetByActionTag(Widget* root, int tag)
{
    return seekPreOrder(root, [tag](Widget* widget) { return widget->getActionTag() == tag; });
}

Widget* UIHelper::seekWidgetByRelativeName(Widget* root, const char* name)
{
    if (root == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (Widget* child : root->getWidgetChildren())
    {
        // The cast gives null for a child without a relative parameter, and that child is skipped.
        auto* parameter = dynamic_cast<RelativeLayoutParameter*>(
            child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
        if (parameter != nullptr && std::strcmp(parameter->getRelativeName(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

} // namespace engine2d::ui
