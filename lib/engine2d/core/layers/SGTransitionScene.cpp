#include "core/layers/SGTransitionScene.h"

namespace engine2d
{

SGTransitionScene* SGTransitionScene::create()
{
    auto* scene = new SGTransitionScene();
    if (!scene->init())
    {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool SGTransitionScene::isTransitionScene() const
{
    return true;
}

} // namespace engine2d
