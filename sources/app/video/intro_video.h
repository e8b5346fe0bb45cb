#pragma once

namespace app
{

// The native side of the intro video, which the script functions call.

// Plays "<name>.mp4" of the bundle over the top-left quarter of the visible area (half its
// width and height). The end listener runs when it ends or is skipped; a missing video, or a
// play while another shows, reports the end at once (on the next frame).
void playVideoWithName(const char* name);
void setVideoSkipTitle(const char* title);

// What runs when a video ends or is skipped: the script module installs one that calls the
// scripts' end handler. Null (the start) drops the ends. Main thread only.
using VideoEndListener = void (*)();
void setVideoEndListener(VideoEndListener listener);
// Calls the end listener, when one is set.
void onPlayVideoFinished();

} // namespace app
