/*
 * Plays an intro video as a stretch of scheduler time, with the overlay as its picture.
 * SimulatedMoviePlayer counts the time and tells its owner through movieFinished; a touch comes in
 * through skipVideo instead. Both paths drop the player, overlay and title before they call
 * onPlayVideoFinished, so the end listener can start the next video at once. Plays that cannot
 * start report their end through EndReporter. The static calls share one QVVideoPlayer, which
 * exists from the first play until reset.
 */
#include "app/video/QVVideoPlayer.h"

#include "app/video/QVVideoOverlayView.h"
#include "app/video/intro_video.h"
#include "core/director/SGDirector.h"
#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/layers/SGScene.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"

#include <climits>
#include <memory>

namespace app
{

namespace
{

std::unique_ptr<QVVideoPlayer>& shared()
{
    static std::unique_ptr<QVVideoPlayer> player;
    return player;
}

bool g_showsOverlay = false;
float g_durationSeconds = 3.0f;

// Null when no director services or scheduler exist; callers have to check.
engine2d::SGScheduler* currentScheduler()
{
    engine2d::DirectorServices* services = engine2d::DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

// Reports an end that happens without a video (missing, or refused) on the next frame, as a
// finished movie would; at once when no frame loop runs.
class EndReporter : public engine2d::SGObject
{
public:
    static void schedule()
    {
        engine2d::SGScheduler* scheduler = currentScheduler();
        if (scheduler == nullptr)
        {
            onPlayVideoFinished();
            return;
        }
        auto* reporter = new EndReporter();
        scheduler->scheduleUpdateForTarget(reporter, 0, false);
        // From here the scheduler's reference keeps the reporter alive until its update.
        reporter->release();
    }

    void update(float) override
    {
        if (engine2d::SGScheduler* scheduler = currentScheduler())
        {
            // Unscheduling may drop the last reference, so this one keeps the object valid until
            // the method has returned. Unscheduling before the report makes it a single one.
            retain();
            scheduler->unscheduleUpdateForTarget(this);
            autorelease();
        }
        onPlayVideoFinished();
    }
};

} // namespace

SimulatedMoviePlayer* SimulatedMoviePlayer::create(float durationSeconds, QVVideoPlayer* owner)
{
    auto* player = new SimulatedMoviePlayer();
    player->m_duration = durationSeconds;
    player->m_owner = owner;
    player->autorelease();
    return player;
}

void SimulatedMoviePlayer::play()
{
    engine2d::SGScheduler* scheduler = currentScheduler();
    if (scheduler == nullptr || m_isPlaying)
    {
        return;
    }
    m_isPlaying = true;
    m_elapsed = 0;
    scheduler->scheduleUpdateForTarget(this, 0, false);
}

void SimulatedMoviePlayer::stop()
{
    if (!m_isPlaying)
    {
        return;
    }
    m_isPlaying = false;
    if (engine2d::SGScheduler* scheduler = currentScheduler())
    {
        scheduler->unscheduleUpdateForTarget(this);
    }
}

void SimulatedMoviePlayer::update(float seconds)
{
    if (!m_isPlaying)
    {
        return;
    }
    // With a duration of 0 the first update already reaches the end, which is how a video without
    // an overlay finishes on the next frame.
    m_elapsed += seconds;
    if (m_elapsed >= m_duration)
    {
        // The owner drops this player while it hears the end.
        retain();
        // Stopping first clears m_isPlaying, so the owner's own stop call returns early.
        stop();
        if (m_owner != nullptr)
        {
            m_owner->movieFinished(this);
        }
        autorelease();
    }
}

QVVideoPlayer::~QVVideoPlayer()
{
    removePlayer();
}

void QVVideoPlayer::playMP4WithName(const std::string& name, const engine2d::SGRect& frame)
{
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename((name + ".mp4").c_str());
    // Checked before the file, so a refused play leaves the running video, its overlay and its
    // title untouched.
    if (m_player.get() != nullptr)
    {
        engine2d::SGLogWarning("video %s: another video shows; its end is reported at once",
                              name.c_str());
        EndReporter::schedule();
        return;
    }
    if (!files->isFileExist(path))
    {
        engine2d::SGLogError("video %s: no such mp4 in the bundle; its end is reported at once",
                              name.c_str());
        EndReporter::schedule();
        return;
    }
    const bool isShown = QVVideoPlayerImpl::showsOverlay();
    m_player.reset(SimulatedMoviePlayer::create(isShown ? QVVideoPlayerImpl::getDurationSeconds() : 0.0f, this));
    m_player->play();
    if (!isShown)
    {
        return;
    }
    // Without a director (or its scene) the video plays unseen.
    engine2d::SGDirector* director = engine2d::SGDirector::currentDirector();
    engine2d::SGScene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    QVVideoOverlayView* overlay =
        scene != nullptr ? QVVideoOverlayView::create(frame.size.width, frame.size.height) : nullptr;
    if (overlay == nullptr)
    {
        return;
    }
    // The frame's origin is the top left; the scene's is the bottom left.
    const engine2d::SGSize visible = director->getVisibleSize();
    // With a visible height of 640 and a frame 320 high at y 0, the overlay's lower edge lands at
    // 640 - 0 - 320 = 320, which puts it in the upper half.
    overlay->setPosition(engine2d::SGPoint(frame.origin.x,
                                           visible.height - frame.origin.y - frame.size.height));
    // Holds a title set before this play; one set later goes straight to the overlay.
    if (!m_skipTitle.empty())
    {
        overlay->setSkipTitle(m_skipTitle);
    }
    // The highest z order keeps the overlay above the scene's other children.
    scene->addChild(overlay, INT_MAX);
    m_overlay.reset(overlay);
}

void QVVideoPlayer::skipVideo()
{
    if (m_player.get() != nullptr)
    {
        m_player->stop();
        removePlayer();
    }
    // Reached without a running video too, so the end is reported in that case as well.
    playerPlayFinished();
}

void QVVideoPlayer::setSkipTitle(const std::string& title)
{
    m_skipTitle = title;
    if (m_overlay.get() != nullptr)
    {
        m_overlay->setSkipTitle(title);
    }
}

void QVVideoPlayer::movieFinished(SimulatedMoviePlayer* player)
{
    // An end from a player that is no longer the current one is ignored.
    if (player != m_player.get())
    {
        return;
    }
    // Has to come before the report: a listener that starts another video would otherwise be
    // refused because m_player is still set.
    removePlayer();
    playerPlayFinished();
}

bool QVVideoPlayer::isPlaying() const
{
    return m_player.get() != nullptr;
}

QVVideoOverlayView* QVVideoPlayer::getOverlay() const
{
    return m_overlay.get();
}

// Does nothing harmful when there is no player or overlay, so the destructor can call it at any
// time. The player is stopped before it is let go because it holds a plain pointer to this object,
// and a later update would follow it.
void QVVideoPlayer::removePlayer()
{
    if (m_player.get() != nullptr)
    {
        m_player->stop();
        m_player.reset();
    }
    if (m_overlay.get() != nullptr)
    {
        m_overlay->removeFromParentAndCleanup(true);
        m_overlay.reset();
    }
    // A title lasts for one video; the next starts without one.
    m_skipTitle.clear();
}

void QVVideoPlayer::playerPlayFinished()
{
    onPlayVideoFinished();
}

void QVVideoPlayerImpl::playMP4WithName(const std::string& name, const engine2d::SGRect& frame)
{
    if (shared() == nullptr)
    {
        shared() = std::make_unique<QVVideoPlayer>();
    }
    shared()->playMP4WithName(name, frame);
}

// Before the first play there is no shared player, so a skip does nothing and reports no end; a
// title set then is dropped as well.
void QVVideoPlayerImpl::skipVideo()
{
    if (shared() != nullptr)
    {
        shared()->skipVideo();
    }
}

void QVVideoPlayerImpl::setSkipTitle(const std::string& title)
{
    if (shared() != nullptr)
    {
        shared()->setSkipTitle(title);
    }
}

QVVideoPlayer* QVVideoPlayerImpl::sharedPlayer()
{
    return shared().get();
}

void QVVideoPlayerImpl::setShowsOverlay(bool isShown)
{
    g_showsOverlay = isShown;
}

// Read when a play starts, so a change leaves a running video's length as it is.
void QVVideoPlayerImpl::setDurationSeconds(float seconds)
{
    g_durationSeconds = seconds;
}

bool QVVideoPlayerImpl::showsOverlay()
{
    return g_showsOverlay;
}

float QVVideoPlayerImpl::getDurationSeconds()
{
    return g_durationSeconds;
}

// Destroying the player removes a running video without reporting its end.
void QVVideoPlayerImpl::reset()
{
    shared().reset();
    g_showsOverlay = false;
    g_durationSeconds = 3.0f;
}

} // namespace app
