#pragma once

namespace engine2d
{

// A GL blend function: source and destination factors (GLenum values).
struct sgBlendFunc
{
    unsigned int src = 0;
    unsigned int dst = 0;
};

// Implemented by nodes whose drawing blends with what is below them.
class SGBlendProtocol
{
public:
    virtual ~SGBlendProtocol() = default;

    virtual void setBlendFunc(sgBlendFunc blendFunc) = 0;
    virtual sgBlendFunc getBlendFunc() = 0;
};

} // namespace engine2d
