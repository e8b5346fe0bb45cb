/*
 * Carries play and title requests to the shared player, and the end of a video back to a single
 * replaceable listener.
 */
#include "app/video/intro_video.h"

#include "app/video/QVVideoPlayer.h"
#include "core/director/SGDirector.h"

namespace app
{

namespace
{

VideoEndListener g_endListener = nullptr;

} // namespace

void playVideoWithName(const char* name)
{
    // A visible area of 960 x 640 gives a frame of 480 x 320.
    const engine2d::SGSize visible = engine2d::SGDirector::sharedDirector()->getVisibleSize();
    // A std::string cannot be built from null, hence the empty text.
    QVVideoPlayerImpl::playMP4WithName(name != nullptr ? name : "",
                                       engine2d::SGRect(0, 0, visible.width * 0.5f,
                                                        visible.height * 0.5f));
}

void setVideoSkipTitle(const char* title)
{
    QVVideoPlayerImpl::setSkipTitle(title != nullptr ? title : "");
}

void setVideoEndListener(VideoEndListener listener)
{
    g_endListener = listener;
}

void onPlayVideoFinished()
{
    if (g_endListener != nullptr)
    {
        g_endListener();
    }
}

} // namespace app
