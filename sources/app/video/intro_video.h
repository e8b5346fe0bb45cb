#pragma once

namespace app
{

// The native side of the intro video that the effects module's script functions call.

// Plays "<name>.mp4" of the bundle over the top-left quarter of the visible area (half its
// width and height). The end handler runs when it ends or is skipped; a missing video, or a
// play while another shows, reports the end at once (on the next frame).
void playVideoWithName(const char* name);
void setVideoSkipTitle(const char* title);
// Handler id, or -1 for none.
void setPlayVideoCallbackHandler(int handler);
int getPlayVideoCallbackHandler();
// Calls the end handler, when one is stored, with no arguments; it stays stored.
void onPlayVideoFinished();

} // namespace app
