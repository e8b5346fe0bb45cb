#pragma once

#include "core/director/SGDirector.h"

namespace engine2d
{

// The director's pixels per point; 1 before there is a director.
inline float directorContentScaleFactor()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getContentScaleFactor() : 1.0f;
}

} // namespace engine2d
