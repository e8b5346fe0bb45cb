/*
 * Computes mesh distortions as functions of the action's progress. An update derives a few
 * frame-wide values, such as a phase and a scale, and then applies one formula to the vertices,
 * which start from their rest positions. The two flips instead set the four corners of a single
 * tile directly. Where an effect has an amplitude rate, it multiplies the amplitude, so an outside
 * action can fade the effect without changing its parameters.
 */
#include "core/grid_nodes/SGGrid3DEffects.h"

#include "core/grid_nodes/grid_random.h"

#include <algorithm>
#include <cmath>

namespace engine2d
{

namespace
{

constexpr float kPi = 3.1415927f;

} // namespace

// ----- SGWaves3D

SGWaves3D* SGWaves3D::create(float duration, const SGSize& gridSize, unsigned int waves,
                             float amplitude)
{
    return createInitialised<SGWaves3D>(duration, gridSize, waves, amplitude);
}

bool SGWaves3D::initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                                 float amplitude)
{
    m_waves = waves;
    m_amplitude = amplitude;
    // Full strength until setAmplitudeRate says otherwise.
    m_amplitudeRate = 1.0f;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGWaves3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGWaves3D>(target, this, getDuration(), getGridSize(), m_waves,
                                      m_amplitude);
}

void SGWaves3D::update(float time)
{
    // The phase makes one full turn per wave over the whole action: with 2 waves, time 0.25 gives
    // pi.
    const float phase = kPi * time * static_cast<float>(m_waves) * 2.0f;
    const float scale = m_amplitude * m_amplitudeRate;
    // The sum x + y is constant along a diagonal, so whole diagonals rise together. The factor
    // 0.01 puts crests about 628 units apart along that sum.
    forEachVertex([&](int, int, sgVertex3F& v)
                  { v.z += std::sin(phase + (v.x + v.y) * 0.01f) * scale; });
}

float SGWaves3D::getAmplitude() const
{
    return m_amplitude;
}

void SGWaves3D::setAmplitude(float amplitude)
{
    m_amplitude = amplitude;
}

float SGWaves3D::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

// Takes effect at the next update, so a wrapping action has to set it before updating this one.
void SGWaves3D::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGFlipX3D

SGFlipX3D* SGFlipX3D::create(float duration)
{
    return createInitialised<SGFlipX3D>(duration);
}

bool SGFlipX3D::initWithDuration(float duration)
{
    // The size is fixed because flipAlong addresses just the corners (0, 0) to (1, 1) of one tile.
    return SGGridAction::initWithDuration(duration, SGSize(1, 1));
}

bool SGFlipX3D::initWithSize(const SGSize& gridSize, float duration)
{
    if (gridSize.width != 1.0f || gridSize.height != 1.0f)
    {
        return false;
    }
    return SGGridAction::initWithDuration(duration, gridSize);
}

SGObject* SGFlipX3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGFlipX3D>(target, this, getDuration());
}

void SGFlipX3D::update(float time)
{
    flipAlong(time, true);
}

// Serves both flips: the member pointer selects the coordinate to fold, and the fold and other
// points swap their arguments to match. Corners are read from the rest shape, so the result
// depends on the time alone.
void SGFlipX3D::flipAlong(float time, bool alongX)
{
    float sgVertex3F::*axis = alongX ? &sgVertex3F::x : &sgVertex3F::y;
    const float angle = kPi * time;
    const float far = restVertexAt(SGPoint(1, 1)).*axis;
    const float near = restVertexAt(SGPoint(0, 0)).*axis;
    // A normal grid folds its low edge over; a reversed one its high edge.
    const bool isNormal = far > near;
    // The larger of the two rest coordinates, which is the picture's extent when the other edge
    // rests at 0.
    const float edge = isNormal ? far : near;
    // Runs from 0 to the full edge. With an edge of 100, time 0.5 gives 100 - 100 x cos(45°),
    // about 29.3, and time 1 gives about 100.
    const float moved = edge - edge * std::cos(angle / 2.0f);
    // The lift peaks halfway: an edge of 100 gives 25 at time 0.5. The floor keeps it to whole
    // units.
    const float dz = std::fabs(std::floor(edge * std::sin(angle) / 4.0f));
    // Grid index of the edge with the smaller coordinate: 0 in a normal grid, 1 in a reversed one.
    const float folding = isNormal ? 0.0f : 1.0f;
    // Both ends of an edge get the same shift, so the edges stay straight.
    for (float k : {0.0f, 1.0f})
    {
        const SGPoint fold = alongX ? SGPoint(folding, k) : SGPoint(k, folding);
        const SGPoint other = alongX ? SGPoint(1.0f - folding, k) : SGPoint(k, 1.0f - folding);
        sgVertex3F v = restVertexAt(fold);
        // Assigned rather than added, which relies on this edge resting at coordinate 0.
        v.*axis = moved;
        v.z += dz;
        setVertexAt(fold, v);
        // Read afresh, so nothing of the first corner's move carries over. This edge travels from
        // the full extent towards 0 while the first one travels the other way.
        v = restVertexAt(other);
        v.*axis -= moved;
        v.z -= dz;
        setVertexAt(other, v);
    }
}

// ----- SGFlipY3D

SGFlipY3D* SGFlipY3D::create(float duration)
{
    return createInitialised<SGFlipY3D>(duration);
}

SGObject* SGFlipY3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGFlipY3D>(target, this, getDuration());
}

void SGFlipY3D::update(float time)
{
    flipAlong(time, false);
}

// ----- SGLens3D

SGLens3D* SGLens3D::create(float duration, const SGSize& gridSize, const SGPoint& position,
                           float radius)
{
    return createInitialised<SGLens3D>(duration, gridSize, position, radius);
}

bool SGLens3D::initWithDuration(float duration, const SGSize& gridSize, const SGPoint& position,
                                float radius)
{
    m_position = position;
    m_radius = radius;
    m_lensEffect = 0.7f;
    m_isConcave = false;
    // Makes the first update compute the bulge; later updates leave the mesh as it is.
    m_isDirty = true;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGLens3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGLens3D>(target, this, getDuration(), getGridSize(), m_position,
                                     m_radius);
}

void SGLens3D::update(float /*time*/)
{
    // Without a grid the flag stays set, so the work is still due when a grid appears.
    if (!m_isDirty || grid() == nullptr)
    {
        return;
    }
    m_isDirty = false;
    const float sign = m_isConcave ? -1.0f : 1.0f;
    forEachVertex(
        [&](int, int, sgVertex3F& v)
        {
            const float vx = m_position.x - v.x;
            const float vy = m_position.y - v.y;
            const float r = std::sqrt(vx * vx + vy * vy);
            // Vertices on or beyond the rim keep their rest height. Passing both tests also means
            // the radius is above zero, as the division below needs.
            if (r < m_radius && r > 0.0f)
            {
                float pre = (m_radius - r) / m_radius;
                // Keeps the logarithm below away from zero.
                if (pre == 0.0f)
                {
                    pre = 0.001f;
                }
                // This is pre to the power of the lens effect. With a radius of 100, a distance of
                // 50 and an effect of 0.7, it gives about 61.6 and the vertex moves by about 43.1.
                const float newRadius = std::exp(std::log(pre) * m_lensEffect) * m_radius;
                v.z += sign * newRadius * m_lensEffect;
            }
        });
}

const SGPoint& SGLens3D::getPosition() const
{
    return m_position;
}

void SGLens3D::setPosition(const SGPoint& position)
{
    // Setting the same point again costs nothing, since only a real move asks for a new
    // computation.
    if (!position.equals(m_position))
    {
        m_position = position;
        m_isDirty = true;
    }
}

float SGLens3D::getLensEffect() const
{
    return m_lensEffect;
}

// Does not mark the lens dirty, so a new value shows at the next recomputation. Set it before the
// first update or together with a move.
void SGLens3D::setLensEffect(float lensEffect)
{
    m_lensEffect = lensEffect;
}

// Flips the sign of the bulge. Like the lens effect, it waits for the next recomputation.
void SGLens3D::setConcave(bool concave)
{
    m_isConcave = concave;
}

// ----- SGRipple3D

SGRipple3D* SGRipple3D::create(float duration, const SGSize& gridSize, const SGPoint& position,
                               float radius, unsigned int waves, float amplitude)
{
    return createInitialised<SGRipple3D>(duration, gridSize, position, radius, waves, amplitude);
}

bool SGRipple3D::initWithDuration(float duration, const SGSize& gridSize,
                                  const SGPoint& position, float radius, unsigned int waves,
                                  float amplitude)
{
    m_position = position;
    m_radius = radius;
    m_waves = waves;
    m_amplitude = amplitude;
    m_amplitudeRate = 1.0f;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGRipple3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGRipple3D>(target, this, getDuration(), getGridSize(), m_position,
                                       m_radius, m_waves, m_amplitude);
}

void SGRipple3D::update(float time)
{
    const float phase = time * kPi * static_cast<float>(m_waves) * 2.0f;
    forEachVertex(
        [&](int, int, sgVertex3F& v)
        {
            const float dx = m_position.x - v.x;
            const float dy = m_position.y - v.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Being strictly inside also guarantees a radius above zero for the division.
            if (r < m_radius)
            {
                const float d = m_radius - r;
                // The strength falls off with the square of the depth inside the circle: 1 at the
                // centre, 0.25 halfway out, 0 at the rim, so the ripple meets the still picture
                // without a step.
                const float rate = std::pow(d / m_radius, 2.0f);
                // The depth d shrinks outwards, so as the phase grows, the crests move away from
                // the centre.
                v.z += std::sin(phase + d * 0.1f) * m_amplitude * m_amplitudeRate * rate;
            }
        });
}

const SGPoint& SGRipple3D::getPosition() const
{
    return m_position;
}

// No dirty flag is needed here: each update works out the ripple anew from the current position.
void SGRipple3D::setPosition(const SGPoint& position)
{
    m_position = position;
}

float SGRipple3D::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGRipple3D::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGShaky3D

SGShaky3D* SGShaky3D::create(float duration, const SGSize& gridSize, int range, bool shakeZ)
{
    return createInitialised<SGShaky3D>(duration, gridSize, range, shakeZ);
}

bool SGShaky3D::initWithDuration(float duration, const SGSize& gridSize, int range, bool shakeZ)
{
    m_range = range;
    m_shakeZ = shakeZ;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGShaky3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGShaky3D>(target, this, getDuration(), getGridSize(), m_range,
                                      m_shakeZ);
}

// Progress plays no part. Each update draws new, independent offsets per vertex and axis, and
// because they are added to the rest position the mesh jitters without drifting away.
void SGShaky3D::update(float /*time*/)
{
    forEachVertex(
        [&](int, int, sgVertex3F& v)
        {
            v.x += gridRandomOffset(m_range);
            v.y += gridRandomOffset(m_range);
            if (m_shakeZ)
            {
                v.z += gridRandomOffset(m_range);
            }
        });
}

// ----- SGLiquid

SGLiquid* SGLiquid::create(float duration, const SGSize& gridSize, unsigned int waves,
                           float amplitude)
{
    return createInitialised<SGLiquid>(duration, gridSize, waves, amplitude);
}

bool SGLiquid::initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                                float amplitude)
{
    m_waves = waves;
    m_amplitude = amplitude;
    m_amplitudeRate = 1.0f;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGLiquid::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGLiquid>(target, this, getDuration(), getGridSize(), m_waves,
                                     m_amplitude);
}

void SGLiquid::update(float time)
{
    const float phase = kPi * time * static_cast<float>(m_waves) * 2.0f;
    const float scale = m_amplitude * m_amplitudeRate;
    const auto width = static_cast<int>(getGridSize().width);
    const auto height = static_cast<int>(getGridSize().height);
    forEachVertex(
        [&](int i, int j, sgVertex3F& v)
        {
            // Skips the outermost points, whose indices are 0 and the grid size. A 3 x 3 grid
            // moves only points 1 and 2 on each axis, and a grid one tile wide or high does not
            // move at all.
            if (i < 1 || j < 1 || i >= width || j >= height)
            {
                return;
            }
            const float x = v.x;
            const float y = v.y;
            // Each axis sways by its own coordinate, so points that share an x shift sideways
            // together.
            v.x = x + std::sin(phase + x * 0.01f) * scale;
            v.y = y + std::sin(phase + y * 0.01f) * scale;
        });
}

float SGLiquid::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGLiquid::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGWaves

SGWaves* SGWaves::create(float duration, const SGSize& gridSize, unsigned int waves,
                         float amplitude, bool horizontal, bool vertical)
{
    return createInitialised<SGWaves>(duration, gridSize, waves, amplitude, horizontal,
                                      vertical);
}

bool SGWaves::initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                               float amplitude, bool horizontal, bool vertical)
{
    m_waves = waves;
    m_amplitude = amplitude;
    m_amplitudeRate = 1.0f;
    m_isHorizontal = horizontal;
    m_isVertical = vertical;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGWaves::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGWaves>(target, this, getDuration(), getGridSize(), m_waves,
                                    m_amplitude, m_isHorizontal, m_isVertical);
}

void SGWaves::update(float time)
{
    const float phase = kPi * time * static_cast<float>(m_waves) * 2.0f;
    const float scale = m_amplitude * m_amplitudeRate;
    forEachVertex(
        [&](int, int, sgVertex3F& v)
        {
            // The order matters when both flags are set: the horizontal step below reads the x
            // already shifted here. With neither flag the picture stays at rest.
            if (m_isVertical)
            {
                v.x += std::sin(phase + v.y * 0.01f) * scale;
            }
            if (m_isHorizontal)
            {
                v.y += std::sin(phase + v.x * 0.01f) * scale;
            }
        });
}

float SGWaves::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGWaves::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGTwirl

SGTwirl* SGTwirl::create(float duration, const SGSize& gridSize, const SGPoint& position,
                         unsigned int twirls, float amplitude)
{
    return createInitialised<SGTwirl>(duration, gridSize, position, twirls, amplitude);
}

bool SGTwirl::initWithDuration(float duration, const SGSize& gridSize, const SGPoint& position,
                               unsigned int twirls, float amplitude)
{
    m_position = position;
    m_twirls = twirls;
    m_amplitude = amplitude;
    m_amplitudeRate = 1.0f;
    return SGGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGTwirl::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGTwirl>(target, this, getDuration(), getGridSize(), m_position,
                                    m_twirls, m_amplitude);
}

void SGTwirl::update(float time)
{
    const SGPoint c = m_position;
    // The middle is measured in grid cells, whereas the centre of rotation is in vertex units; the
    // two need not coincide.
    const float halfWidth = getGridSize().width / 2.0f;
    const float halfHeight = getGridSize().height / 2.0f;
    const float amp = 0.1f * m_amplitude * m_amplitudeRate;
    // Equals minus the sine of the phase, so the twist starts from nothing and swings both ways:
    // with 1 twirl it is -1 at time 0.25 and +1 at 0.75.
    const float turn = std::cos(kPi / 2.0f + time * kPi * static_cast<float>(m_twirls) * 2.0f);
    forEachVertex(
        [&](int i, int j, sgVertex3F& v)
        {
            const float ax = static_cast<float>(i) - halfWidth;
            const float ay = static_cast<float>(j) - halfHeight;
            const float r = std::sqrt(ax * ax + ay * ay);
            // Five cells from the middle, with an amplitude of 2, a rate of 1 and a turn of -1,
            // the angle is 5 x -1 x 0.2 = -1 radian.
            const float angle = r * turn * amp;
            // Both offsets are taken before v.x is overwritten, since the two lines below need the
            // old values. Those lines are a plain rotation, which keeps the vertex's distance from
            // c.
            const float dx = v.x - c.x;
            const float dy = v.y - c.y;
            v.x = c.x + std::sin(angle) * dy + std::cos(angle) * dx;
            v.y = c.y + std::cos(angle) * dy - std::sin(angle) * dx;
        });
}

const SGPoint& SGTwirl::getPosition() const
{
    return m_position;
}

void SGTwirl::setPosition(const SGPoint& position)
{
    m_position = position;
}

float SGTwirl::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGTwirl::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGPageTurn3D

SGPageTurn3D* SGPageTurn3D::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGPageTurn3D>(duration, gridSize);
}

// Wraps the flat page round a cone whose apex lies below the page on the line x = 0. As time
// passes the cone narrows and, after the first quarter, its apex sinks. At time 0 the formulas
// give back the flat x and y, and points at x = 0 act as the spine.
void SGPageTurn3D::update(float time)
{
    // Holds the apex still for the first quarter of the action; at time 0.5 it has sunk by 0.0625
    // x 500 = 31.25.
    const float tt = std::max(0.0f, time - 0.25f);
    const float deltaAy = tt * tt * 500.0f;
    const float ay = -100.0f - deltaAy;
    // The cone's half angle starts at 90 degrees, which is flat, and is 45 degrees at time 0.25.
    // The square root makes the page curl fastest at the start.
    const float theta = kPi / 2.0f - (kPi / 2.0f) * std::sqrt(time);
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    forEachVertex(
        [&](int, int, sgVertex3F& v)
        {
            // Distance from the apex. The apex is at -100 or lower, so for rest points with y of 0
            // or more it cannot be zero.
            const float radius = std::sqrt(v.x * v.x + (v.y - ay) * (v.y - ay));
            const float r = radius * sinTheta;
            const float alpha = std::asin(v.x / radius);
            // The same arc length spans a larger angle on the narrower circle of the cone. At time
            // 0.25 the point (100, 0) has a radius of about 141.4, r = 100 and a beta of about
            // 1.11, and lands near (89.6, 2.1) with z about 5.6.
            const float beta = alpha / sinTheta;
            const float cosBeta = std::cos(beta);
            // Past half a turn round the cone, x is pinned to the spine so that the page does not
            // come out on the other side.
            v.x = beta <= kPi ? r * std::sin(beta) : 0.0f;
            v.y = radius + ay - r * (1.0f - cosBeta) * sinTheta;
            // The division by 7 flattens the curl, and the lower bound keeps the page in front of
            // the plane z = 0.
            v.z = std::max(0.5f, r * (1.0f - cosBeta) * cosTheta / 7.0f);
        });
}

} // namespace engine2d
