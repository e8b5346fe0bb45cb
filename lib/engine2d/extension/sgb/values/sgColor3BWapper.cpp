/*
 * Wraps a copy of a colour in an autoreleased object; getColor returns a reference that lives only
 * as long as the wrapper.
 */
#include "extension/sgb/values/sgColor3BWapper.h"

namespace engine2d::extension
{

sgColor3BWapper::sgColor3BWapper(const sgColor3B& color) : m_color(color)
{
}

sgColor3BWapper* sgColor3BWapper::create(const sgColor3B& color)
{
    auto* wrapper = new sgColor3BWapper(color);
    wrapper->autorelease();
    return wrapper;
}

const sgColor3B& sgColor3BWapper::getColor() const
{
    return m_color;
}

} // namespace engine2d::extension
