#pragma once

// Included by the generated StageBuilder module after the common prelude: the StageBuilder
// classes and the helpers the package file calls as methods (tolua_outside).

#include "extension/sgb/animation/SGBAnimationManager.h"
#include "extension/sgb/proxy/SGBProxy.h"
#include "extension/sgb/reader/SGBReader.h"

#include <string>

using namespace engine2d::extension;

namespace engine2d::stagebuilder_lua
{

inline void runSequenceNamed(SGBAnimationManager* manager, const std::string& name)
{
    manager->runAnimationsForSequenceNamed(name.c_str());
}

inline void runSequenceNamedTweenDuration(SGBAnimationManager* manager, const std::string& name,
                                          float tweenSeconds)
{
    manager->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tweenSeconds);
}

// Returns the name it stores, as scripts expect.
inline std::string setControllerName(SGBAnimationManager* manager, const std::string& name)
{
    manager->setDocumentControllerName(name);
    return name;
}

} // namespace engine2d::stagebuilder_lua

using namespace engine2d::stagebuilder_lua;
