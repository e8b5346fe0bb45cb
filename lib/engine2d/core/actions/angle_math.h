#pragma once

namespace engine2d
{

// The change from start to end taken the short way round: within [-180, 180] degrees.
inline float shortestTurn(float start, float end)
{
    float turn = end - start;
    if (turn > 180.0f)
    {
        turn -= 360.0f;
    }
    if (turn < -180.0f)
    {
        turn += 360.0f;
    }
    return turn;
}

} // namespace engine2d
