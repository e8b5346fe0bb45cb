#pragma once

#include "core/filters/SGFilter.h"

namespace engine2d::extension
{

// A filter driven by one float parameter.
class SGSingleFloatParamFilter : public SGFilter
{
public:
    explicit SGSingleFloatParamFilter(const char* key, float parameter = 0.0f);

    // Stores the value and loads the program; filters override it to clamp or convert first.
    virtual void setParameter(float parameter);
    float getParameter() const;

protected:
    float m_parameter;
};

} // namespace engine2d::extension
