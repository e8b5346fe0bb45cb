#pragma once

namespace engine2d::extension
{

// Registers the scene components built so far with the object factory under the class names
// scene files give them ("SGComAudio", which "SGBackgroundAudio" maps to). Called at start-up
// by the scene reader's owner and by tests; calling it again changes nothing.
void registerSceneComponents();

} // namespace engine2d::extension
