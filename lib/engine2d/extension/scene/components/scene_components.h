#pragma once

namespace engine2d::extension
{

// Registers the four scene components with the object factory under the names scene files
// give them ("SGComAttribute", "SGComRender", "SGComAudio", "SGComController"; the factory
// maps the display and audio class names to them). Called at start-up, by the scene reader's
// constructor and by tests; calling it again changes nothing.
void registerSceneComponents();

} // namespace engine2d::extension
