/*
 * Gives the object factory a creation function for each scene component, keyed by name, so
 * components can be made from the names in a scene file.
 */
#include "extension/scene/components/scene_components.h"

#include "extension/editor_format/ObjectFactory.h"
#include "extension/scene/components/SGComAttribute.h"
#include "extension/scene/components/SGComAudio.h"
#include "extension/scene/components/SGComController.h"
#include "extension/scene/components/SGComRender.h"

namespace engine2d::extension
{

namespace
{

// Gives the create() functions one common signature: a pointer to a function returning
// SGComRender* doesn't convert to one returning SGObject*.
template <typename Component> SGObject* createComponent()
{
    return Component::create();
}

} // namespace

void registerSceneComponents()
{
    // Building a record registers it; a name registered before keeps its first record.
    const ObjectFactory::TInfo attribute("SGComAttribute", createComponent<SGComAttribute>);
    const ObjectFactory::TInfo render("SGComRender", createComponent<SGComRender>);
    const ObjectFactory::TInfo audio("SGComAudio", createComponent<SGComAudio>);
    const ObjectFactory::TInfo controller("SGComController", createComponent<SGComController>);
}

} // namespace engine2d::extension
