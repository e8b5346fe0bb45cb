/*
 * Paints the box that stands for a playing video and turns a finished touch on it into a skip. The
 * layer joins the touch dispatcher on entering a scene and leaves it on exit, so it takes touches
 * just while it is shown. The skip goes to the process-wide player, which then removes this layer.
 */
#include "app/video/QVVideoOverlayView.h"

#include "app/video/QVVideoPlayer.h"
#include "core/director/SGDirector.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"

namespace app
{

namespace
{

// Ahead of every other touch handler: the video covers the game.
constexpr int kTouchPriority = -1000;

} // namespace

QVVideoOverlayView* QVVideoOverlayView::create(float width, float height)
{
    auto* view = new QVVideoOverlayView();
    if (!view->initWithColor(engine2d::sgColor4B{0, 0, 0, 255}, width, height))
    {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void QVVideoOverlayView::setSkipTitle(const std::string& title)
{
    m_skipTitle = title;
    if (m_title == nullptr)
    {
        // Made by the first title; later titles change the text of the same label.
        m_title = engine2d::SGLabelTTF::create(title.c_str(), "", 20);
        if (m_title == nullptr)
        {
            return;
        }
        // The title's box: 60 x 45 points, 100 points from the right edge and 10 from the top.
        const engine2d::SGSize size = getContentSize();
        // The middle of that box: a 480 x 320 view gives (410, 287.5).
        m_title->setPosition(engine2d::SGPoint(size.width - 100 + 30, size.height - 10 - 22.5f));
        m_title->enableShadow(engine2d::SGSize(1, -1), 1.0f, 0.0f, true);
        addChild(m_title);
    }
    m_title->setString(title.c_str());
    m_title->setFontFillColor(engine2d::sgColor3B{255, 255, 255});
}

const std::string& QVVideoOverlayView::getSkipTitle() const
{
    return m_skipTitle;
}

void QVVideoOverlayView::onEnter()
{
    SGLayerColor::onEnter();
    engine2d::SGDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, kTouchPriority, true);
}

void QVVideoOverlayView::onExit()
{
    engine2d::SGDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    SGLayerColor::onExit();
}

bool QVVideoOverlayView::sgTouchBegan(engine2d::SGTouch* touch, engine2d::SGEvent*)
{
    // The overlay may sit away from the scene's origin, so the touch is compared in its own
    // coordinates.
    const engine2d::SGPoint point = convertToNodeSpace(touch->getLocation());
    const engine2d::SGSize size = getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

void QVVideoOverlayView::sgTouchEnded(engine2d::SGTouch*, engine2d::SGEvent*)
{
    // This takes the overlay out of its scene, so nothing here may use its members afterwards.
    QVVideoPlayerImpl::skipVideo();
}

} // namespace app
