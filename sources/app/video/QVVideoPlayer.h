#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGRect.h"

#include <string>

namespace app
{

class QVVideoOverlayView;

// The movie player the desktop has: it knows no video codec, so a video "plays" for the
// configured time (or ends on the next frame where no window shows it) and then finishes.
class SimulatedMoviePlayer : public engine2d::SGObject
{
public:
    // Autoreleased.
    static SimulatedMoviePlayer* create(float durationSeconds, class QVVideoPlayer* owner);
    void play();
    void stop();
    void update(float seconds) override;

private:
    QVVideoPlayer* m_owner = nullptr;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_isPlaying = false;
};

// Plays one intro video at a time: the player, and in a window the overlay over the running
// scene; reports the end through onPlayVideoFinished. Main thread only.
class QVVideoPlayer
{
public:
    ~QVVideoPlayer();

    // frame: origin at the top left of the visible area, in points.
    void playMP4WithName(const std::string& name, const engine2d::SGRect& frame);
    void skipVideo();
    void setSkipTitle(const std::string& title);
    void movieFinished(SimulatedMoviePlayer* player);

    bool isPlaying() const;
    QVVideoOverlayView* getOverlay() const;

private:
    void removePlayer();
    void playerPlayFinished();

    engine2d::Retained<SimulatedMoviePlayer> m_player;
    engine2d::Retained<QVVideoOverlayView> m_overlay;
    std::string m_skipTitle;
};

// The process-wide player, made by the first play.
class QVVideoPlayerImpl
{
public:
    static void playMP4WithName(const std::string& name, const engine2d::SGRect& frame);
    static void skipVideo();
    static void setSkipTitle(const std::string& title);
    static QVVideoPlayer* sharedPlayer();

    // Whether plays show an overlay in a window (else they end on the next frame), and how
    // long a shown video plays.
    static void setShowsOverlay(bool isShown);
    static void setDurationSeconds(float seconds);
    static bool showsOverlay();
    static float getDurationSeconds();

    // Ends the shared player (tests, shutdown).
    static void reset();
};

} // namespace app
