#pragma once

namespace platformkit
{

// Puts every process-wide piece of the kit back as a new process has it: the facade (which may
// be made again), the notification centre, the main queue, the info centre, the key, the
// configuration, the server client, the simulated channel SDK and the transport settings.
// Test fixtures call it before and after each test.
void resetPlatformKit();

} // namespace platformkit
