#pragma once

#include <functional>
#include <string>

namespace platformkit
{

// The progress indicator the kit shows while a login or an order is in flight. The desktop
// has no view for it: it keeps its label and whether it shows, and tells its owner once it
// has hidden, from the main queue, as a view would after its animation.
struct KitProgressHud
{
    std::string label;
    bool isShown = false;
};

} // namespace platformkit
