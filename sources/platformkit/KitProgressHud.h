#pragma once

#include <functional>
#include <string>

namespace platformkit
{

// The progress indicator the kit shows while a login or an order is in flight. The desktop
// has no view for it: it is its label and whether it shows. Its owner shows and hides it from
// the main queue, as a view animates, and drops it once hidden.
struct KitProgressHud
{
    std::string label;
    bool isShown = false;
};

} // namespace platformkit
