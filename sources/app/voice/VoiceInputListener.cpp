/*
 * Holds the process-wide pointer to the listener for voice outcomes; installing one replaces the
 * one before.
 */
#include "app/voice/VoiceInputListener.h"

namespace app
{

namespace
{

VoiceInputListener* installedListener = nullptr;

} // namespace

VoiceInputListener* VoiceInputListener::current()
{
    return installedListener;
}

void VoiceInputListener::install(VoiceInputListener* listener)
{
    installedListener = listener;
}

} // namespace app
