#pragma once

#include <chrono>

namespace engine2d
{

// The frame rate of a scene over a fixed number of frames. The scene has setUp(option) →
// bool, frame() and tearDown(); 0 when it cannot be set up.
template <typename Scene, typename Option> double framesPerSecond(Option option, int frames = 30)
{
    Scene scene;
    if (!scene.setUp(option))
    {
        return 0.0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        scene.frame();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    scene.tearDown();
    return frames / elapsed.count();
}

} // namespace engine2d
