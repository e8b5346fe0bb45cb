#include "extension/scene/scene_components.h"

#include "extension/editor_support/ObjectFactory.h"
#include "extension/scene/SGComAudio.h"

namespace engine2d::extension
{

namespace
{

SGObject* createAudio()
{
    return SGComAudio::create();
}

} // namespace

void registerSceneComponents()
{
    // Building the record registers it.
    const ObjectFactory::TInfo audio("SGComAudio", createAudio);
}

} // namespace engine2d::extension
