#include "core/layers/SGTransitionScene.h"

#include "core/layers/create_initialised.h"

namespace engine2d
{

SGTransitionScene* SGTransitionScene::create()
{
    return createInitialised<SGTransitionScene>([](SGTransitionScene* scene)
                                                { return scene->init(); });
}

bool SGTransitionScene::isTransitionScene() const
{
    return true;
}

} // namespace engine2d
