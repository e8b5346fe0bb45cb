/*
 * Makes empty display slots, which last only if the caller retains them.
 */
#include "extension/armature/display/SGDecorativeDisplay.h"

namespace engine2d::extension
{

SGDecorativeDisplay* SGDecorativeDisplay::create()
{
    auto* display = new SGDecorativeDisplay();
    display->autorelease();
    return display;
}

} // namespace engine2d::extension
