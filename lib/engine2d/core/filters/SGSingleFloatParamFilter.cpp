/*
 * Keeps the single float of a filter; the constructor only stores it, while setParameter also
 * loads the program afterwards.
 */
#include "core/filters/SGSingleFloatParamFilter.h"

namespace engine2d::extension
{

SGSingleFloatParamFilter::SGSingleFloatParamFilter(const char* key, float parameter)
    : SGFilter(key), m_parameter(parameter)
{
}

void SGSingleFloatParamFilter::setParameter(float parameter)
{
    m_parameter = parameter;
    loadProgram();
}

float SGSingleFloatParamFilter::getParameter() const
{
    return m_parameter;
}

} // namespace engine2d::extension
