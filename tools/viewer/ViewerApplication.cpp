/*
 * Sets up the viewer's scene and reacts to input and to changes between foreground and background.
 * onLaunch connects the director to the view first, then builds a scene from a colour layer and a
 * gradient band and runs it. From then on the layer's handlers change its colour or end the
 * program through the shared director, and the two foreground and background handlers start and
 * stop its animation.
 */
#include "ViewerApplication.h"

#include "core/director/SGDirector.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/layers/SGScene.h"
#include "core/log/SGLog.h"
#include "core/platform/linux/SGEGLView.h"

namespace
{
using namespace engine2d;

constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 640.0f;

// A colour layer that ends the program on the back key and turns lighter while touched.
class ViewerLayer : public SGLayerColor
{
public:
    // A layer whose initialisation fails is released here and null is returned; a good one is
    // autoreleased, so the caller must not release it.
    static ViewerLayer* create(const sgColor4B& color)
    {
        auto* layer = new ViewerLayer();
        if (!layer->initWithColor(color))
        {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    void keyBackClicked() override
    {
        SGLogInfo("viewer: back key, ending");
        SGDirector::sharedDirector()->end();
    }

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override
    {
        setColor(sgColor3B{60, 140, 220});
        return true;
    }

    void sgTouchEnded(SGTouch* touch, SGEvent* event) override
    {
        // Puts back the colour that onLaunch creates the layer with, so the two values have to
        // change together.
        setColor(sgColor3B{30, 90, 160});
    }
};
} // namespace

bool ViewerApplication::onLaunch()
{
    SGEGLView* view = SGEGLView::sharedOpenGLView();
    if (view == nullptr)
    {
        return false;
    }
    SGDirector* director = SGDirector::sharedDirector();
    director->attachGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionShowAll);
    director->setProjection(kSGDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60.0);

    SGScene* scene = SGScene::create();
    ViewerLayer* background = ViewerLayer::create(sgColor4B{30, 90, 160, 255});
    SGLayerGradient* band =
        SGLayerGradient::create(sgColor4B{250, 200, 40, 255}, sgColor4B{200, 40, 40, 255});
    // One check covers the three objects, before any of them is configured or added to the scene.
    if (scene == nullptr || background == nullptr || band == nullptr)
    {
        return false;
    }
    background->setKeypadEnabled(true);
    background->setTouchEnabled(true);
    // With a design height of 640 the band is 160 high and is placed at y = 80.
    band->changeWidthAndHeight(kDesignWidth, kDesignHeight / 4.0f);
    band->setPosition(0.0f, kDesignHeight / 8.0f);
    scene->addChild(background);
    scene->addChild(band);
    director->runWithScene(scene);
    return true;
}

void ViewerApplication::onEnterBackground()
{
    SGDirector::sharedDirector()->stopAnimation();
}

void ViewerApplication::onEnterForeground()
{
    SGDirector::sharedDirector()->startAnimation();
}
