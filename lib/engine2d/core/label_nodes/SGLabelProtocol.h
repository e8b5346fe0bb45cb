#pragma once

namespace engine2d
{

// Implemented by nodes that show a text: menu items and the debug overlay set and read it
// without knowing the label's kind.
class SGLabelProtocol
{
public:
    virtual ~SGLabelProtocol() = default;

    virtual void setString(const char* text) = 0;
    virtual const char* getString() = 0;
};

} // namespace engine2d
