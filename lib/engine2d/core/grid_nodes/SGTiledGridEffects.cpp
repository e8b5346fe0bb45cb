/*
 * Tile effects that shake, scatter, shuffle, fade, switch off, wave, jump or split the picture.
 * Creation arguments are stored by initWithDuration, values that belong to one run are prepared in
 * startWithTarget, and update computes the mesh for a time that runs from 0 to 1. Nearly all
 * updates start from the rest quads and depend only on the time, so they can also be played
 * backwards; the shaking and shattering ones ignore the time and draw random offsets. Where no
 * fitting grid is on the target, an update changes nothing.
 */
#include "core/grid_nodes/SGTiledGridEffects.h"

#include "core/director/SGDirector.h"
#include "core/grid_nodes/grid_random.h"

#include <cmath>
#include <utility>

namespace engine2d
{

namespace
{

constexpr float kPi = 3.1415927f;

// The corners of a quad in the order the random offsets are drawn: bl, br, tl, tr.
sgVertex3F* cornersOf(sgQuad3& quad, int index)
{
    sgVertex3F* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    return corners[index];
}

// Offsets every corner's x, then every corner's y, then (when asked) every corner's z.
void scatterQuad(sgQuad3& quad, int range, bool alsoZ)
{
    // The order of the random draws is part of the result: from the same generator state, drawing
    // x and y corner by corner would give other shapes.
    for (int k = 0; k < 4; ++k)
    {
        cornersOf(quad, k)->x += gridRandomOffset(range);
    }
    for (int k = 0; k < 4; ++k)
    {
        cornersOf(quad, k)->y += gridRandomOffset(range);
    }
    if (alsoZ)
    {
        for (int k = 0; k < 4; ++k)
        {
            cornersOf(quad, k)->z += gridRandomOffset(range);
        }
    }
}

// 0 … count − 1 in an order shuffled from the seed (−1: the generator is not reseeded).
std::vector<unsigned int> shuffledOrder(unsigned int count, int seed)
{
    // Reseeding makes the order repeatable. With -1 the result depends on how many numbers were
    // drawn before.
    if (seed != -1)
    {
        gridSeedRandom(static_cast<unsigned int>(seed));
    }
    std::vector<unsigned int> order(count);
    for (unsigned int k = 0; k < count; ++k)
    {
        order[k] = k;
    }
    // A Fisher–Yates shuffle from the end: entry k is swapped with one of the entries 0 to k, so
    // every number stays in the list exactly once. The step for k = 0 swaps nothing but still
    // draws a number, so a shuffle takes exactly count draws.
    for (int k = static_cast<int>(count) - 1; k >= 0; --k)
    {
        const int other = gridRandom() % (k + 1);
        std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(other)]);
    }
    return order;
}

// Moves the tile as a whole; its shape and size stay the same.
void addToCorners(sgQuad3& quad, float dx, float dy, float dz)
{
    for (int k = 0; k < 4; ++k)
    {
        sgVertex3F* corner = cornersOf(quad, k);
        corner->x += dx;
        corner->y += dy;
        corner->z += dz;
    }
}

} // namespace

// ----- SGShakyTiles3D

SGShakyTiles3D* SGShakyTiles3D::create(float duration, const SGSize& gridSize, int range,
                                       bool shakeZ)
{
    return createInitialised<SGShakyTiles3D>(duration, gridSize, range, shakeZ);
}

bool SGShakyTiles3D::initWithDuration(float duration, const SGSize& gridSize, int range,
                                      bool shakeZ)
{
    m_range = range;
    m_shakeZ = shakeZ;
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

// The copy is built from the creation arguments, so it shares no running state with its source.
SGObject* SGShakyTiles3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGShakyTiles3D>(target, this, getDuration(), getGridSize(), m_range,
                                           m_shakeZ);
}

void SGShakyTiles3D::update(float /*time*/)
{
    // Every frame scatters the rest quads anew, so the tiles tremble around their places and do
    // not drift away.
    forEachTile([&](int, int, sgQuad3& quad) { scatterQuad(quad, m_range, m_shakeZ); });
}

// ----- SGShatteredTiles3D

SGShatteredTiles3D* SGShatteredTiles3D::create(float duration, const SGSize& gridSize, int range,
                                               bool shatterZ)
{
    return createInitialised<SGShatteredTiles3D>(duration, gridSize, range, shatterZ);
}

bool SGShatteredTiles3D::initWithDuration(float duration, const SGSize& gridSize, int range,
                                          bool shatterZ)
{
    m_range = range;
    m_isOnce = false;
    m_shatterZ = shatterZ;
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGShatteredTiles3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGShatteredTiles3D>(target, this, getDuration(), getGridSize(),
                                               m_range, m_shatterZ);
}

void SGShatteredTiles3D::update(float /*time*/)
{
    // The grid is tested before the flag is set below; otherwise a frame without a grid would use
    // up the one scatter and the tiles would never break apart.
    if (m_isOnce || grid() == nullptr)
    {
        return;
    }
    // Later frames leave the mesh alone, so the offsets drawn here stay visible.
    forEachTile([&](int, int, sgQuad3& quad) { scatterQuad(quad, m_range, m_shatterZ); });
    m_isOnce = true;
}

// ----- SGShuffleTiles

SGShuffleTiles* SGShuffleTiles::create(float duration, const SGSize& gridSize, int seed)
{
    return createInitialised<SGShuffleTiles>(duration, gridSize, seed);
}

// The seed is kept for copyInto, which hands it on so that a copy shuffles from the same seed.
bool SGShuffleTiles::initWithDuration(float duration, const SGSize& gridSize, int seed)
{
    m_seed = seed;
    m_tileOrder.clear();
    m_tiles.clear();
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGShuffleTiles::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGShuffleTiles>(target, this, getDuration(), getGridSize(), m_seed);
}

void SGShuffleTiles::startWithTarget(SGNode* target)
{
    SGTiledGrid3DAction::startWithTarget(target);
    const auto count = static_cast<unsigned int>(getGridSize().width * getGridSize().height);
    // A restart replaces the arrays of the previous run.
    m_tileOrder = shuffledOrder(count, m_seed);
    m_tiles.clear();
    const auto width = static_cast<int>(getGridSize().width);
    const auto height = static_cast<int>(getGridSize().height);
    for (int i = 0; i < width; ++i)
    {
        for (int j = 0; j < height; ++j)
        {
            // The tile's own number, in the grid's column-by-column order, picks its destination
            // number n. With height 4, tile (1, 2) is number 6; if entry 6 holds 13, the
            // destination is column 3, row 1.
            const unsigned int n = m_tileOrder[static_cast<size_t>(j + i * height)];
            const auto column = static_cast<float>(n / static_cast<unsigned int>(height));
            const auto row = static_cast<float>(n % static_cast<unsigned int>(height));
            const SGPoint position(static_cast<float>(i), static_cast<float>(j));
            // The size holds the way to go in tiles, destination minus start. From (1, 2) to (3,
            // 1) it is (2, -1).
            m_tiles.push_back({position, position,
                               SGSize(column - static_cast<float>(i),
                                      row - static_cast<float>(j))});
        }
    }
}

void SGShuffleTiles::update(float time)
{
    if (grid() == nullptr)
    {
        return;
    }
    const SGPoint step = tileStep();
    for (Tile& tile : m_tiles)
    {
        // Holds the distance covered so far, in tiles, not a place in the grid.
        tile.position = SGPoint(tile.delta.width * time, tile.delta.height * time);
        sgQuad3 quad = restTileAt(tile.startPosition);
        // The cast drops the fraction, so tiles move by whole units. With a way of (2, -1), time
        // 0.5 and a step of 32 × 32, the tile is shifted by (32, -16).
        addToCorners(quad, static_cast<float>(static_cast<int>(tile.position.x * step.x)),
                     static_cast<float>(static_cast<int>(tile.position.y * step.y)), 0.0f);
        setTileAt(tile.startPosition, quad);
    }
}

// ----- Fade-out tiles

SGFadeOutTRTiles* SGFadeOutTRTiles::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGFadeOutTRTiles>(duration, gridSize);
}

// Turns the value from the virtual tileDistance into a tile state: 0 hides the tile, values
// between 0 and 1 shrink it, and 1 or more shows it at rest. Each tile is set in every frame, so
// going back in time restores it.
void SGFadeOutTRTiles::update(float time)
{
    if (grid() == nullptr)
    {
        return;
    }
    const auto width = static_cast<int>(getGridSize().width);
    const auto height = static_cast<int>(getGridSize().height);
    for (int i = 0; i < width; ++i)
    {
        for (int j = 0; j < height; ++j)
        {
            const SGPoint tile(static_cast<float>(i), static_cast<float>(j));
            const float distance = tileDistance(tile, time);
            if (distance == 0.0f)
            {
                turnOffTile(tile);
            }
            else if (distance < 1.0f)
            {
                shrinkTile(tile, distance);
            }
            else
            {
                turnOnTile(tile);
            }
        }
    }
}

// The front moves from tile (0, 0) towards the top right, and the sixth power makes tiles behind
// it shrink fast. On a 10 × 10 grid at time 0.5, tile (4, 4) gives 0.8 to the sixth, about 0.26,
// while (5, 5) gives exactly 1 and is still whole.
float SGFadeOutTRTiles::tileDistance(const SGPoint& tile, float time) const
{
    const float nx = getGridSize().width * time;
    const float ny = getGridSize().height * time;
    // At time 0 the divisor would be 0; returning 1 shows every tile whole.
    if (nx + ny == 0.0f)
    {
        return 1.0f;
    }
    return std::pow((tile.x + tile.y) / (nx + ny), 6.0f);
}

void SGFadeOutTRTiles::shrinkTile(const SGPoint& tile, float distance)
{
    const SGPoint step = tileStep();
    // Each side moves inwards by half of what is lost, so the tile keeps its centre and distance
    // is the remaining share of its size. A step of 32 and a distance of 0.25 give 12 per side,
    // leaving a width of 8.
    const float dx = (1.0f - distance) * step.x / 2.0f;
    const float dy = (1.0f - distance) * step.y / 2.0f;
    sgQuad3 quad = restTileAt(tile);
    quad.bl.x += dx;
    quad.bl.y += dy;
    quad.br.x -= dx;
    quad.br.y += dy;
    quad.tl.x += dx;
    quad.tl.y -= dy;
    quad.tr.x -= dx;
    quad.tr.y -= dy;
    setTileAt(tile, quad);
}

SGFadeOutBLTiles* SGFadeOutBLTiles::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGFadeOutBLTiles>(duration, gridSize);
}

// The fraction is turned round compared with the TR version, so the far corner goes first. On a 10
// × 10 grid at time 0.5, tile (9, 9) gives 10 / 18 to the sixth, about 0.03, while (4, 4) gives
// more than 1 and stays whole.
float SGFadeOutBLTiles::tileDistance(const SGPoint& tile, float time) const
{
    const float nx = getGridSize().width * (1.0f - time);
    const float ny = getGridSize().height * (1.0f - time);
    // Tile (0, 0) would divide by 0. It gets 1 at any time and so keeps its rest shape.
    if (tile.x + tile.y == 0.0f)
    {
        return 1.0f;
    }
    return std::pow((nx + ny) / (tile.x + tile.y), 6.0f);
}

SGFadeOutUpTiles* SGFadeOutUpTiles::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGFadeOutUpTiles>(duration, gridSize);
}

// Only the row counts, so a whole row fades together, starting at the bottom. With height 10 at
// time 0.5, row 4 gives 0.8 to the sixth, about 0.26, and row 5 gives 1.
float SGFadeOutUpTiles::tileDistance(const SGPoint& tile, float time) const
{
    const float ny = getGridSize().height * time;
    if (ny == 0.0f)
    {
        return 1.0f;
    }
    return std::pow(tile.y / ny, 6.0f);
}

void SGFadeOutUpTiles::shrinkTile(const SGPoint& tile, float distance)
{
    // Only the height shrinks. The x values stay, so tiles of a row remain joined and close like
    // the slats of a blind.
    const float dy = (1.0f - distance) * tileStep().y / 2.0f;
    sgQuad3 quad = restTileAt(tile);
    quad.bl.y += dy;
    quad.br.y += dy;
    quad.tl.y -= dy;
    quad.tr.y -= dy;
    setTileAt(tile, quad);
}

SGFadeOutDownTiles* SGFadeOutDownTiles::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGFadeOutDownTiles>(duration, gridSize);
}

// Rows fade from the top down: with height 10 at time 0.5, row 9 gives about 0.03 and row 5
// exactly 1. Row 0 would divide by 0 and gets 1 instead.
float SGFadeOutDownTiles::tileDistance(const SGPoint& tile, float time) const
{
    const float ny = getGridSize().height * (1.0f - time);
    if (tile.y == 0.0f)
    {
        return 1.0f;
    }
    return std::pow(ny / tile.y, 6.0f);
}

// ----- SGTurnOffTiles

SGTurnOffTiles* SGTurnOffTiles::create(float duration, const SGSize& gridSize)
{
    // Seed 0 is a real seed, unlike -1, so this overload reseeds the generator at each start.
    return createInitialised<SGTurnOffTiles>(duration, gridSize, 0);
}

SGTurnOffTiles* SGTurnOffTiles::create(float duration, const SGSize& gridSize, int seed)
{
    return createInitialised<SGTurnOffTiles>(duration, gridSize, seed);
}

bool SGTurnOffTiles::initWithDuration(float duration, const SGSize& gridSize, int seed)
{
    m_seed = seed;
    m_tileOrder.clear();
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGTurnOffTiles::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGTurnOffTiles>(target, this, getDuration(), getGridSize(), m_seed);
}

void SGTurnOffTiles::startWithTarget(SGNode* target)
{
    SGTiledGrid3DAction::startWithTarget(target);
    const auto count = static_cast<unsigned int>(getGridSize().width * getGridSize().height);
    // Fixed once per run. If update shuffled for itself, different tiles would vanish in each
    // frame.
    m_tileOrder = shuffledOrder(count, m_seed);
}

void SGTurnOffTiles::update(float time)
{
    if (grid() == nullptr)
    {
        return;
    }
    const auto count = static_cast<unsigned int>(m_tileOrder.size());
    // Despite its name this is the number of tiles to hide. The fraction is dropped: 12 tiles at
    // time 0.3 give 3.
    const auto shown = static_cast<unsigned int>(static_cast<float>(count) * time);
    const auto height = static_cast<unsigned int>(getGridSize().height);
    for (unsigned int k = 0; k < count; ++k)
    {
        const unsigned int n = m_tileOrder[k];
        // Splits the tile number into column and row: with height 3, number 7 is tile (2, 1).
        const SGPoint tile(static_cast<float>(static_cast<unsigned int>(
                               static_cast<float>(n) / static_cast<float>(height))),
                           static_cast<float>(n % height));
        // The hidden tiles are the front part of the shuffled order. As time grows that part only
        // gets longer, so a hidden tile stays hidden; when time runs back, the other branch
        // restores it.
        if (k < shown)
        {
            turnOffTile(tile);
        }
        else
        {
            turnOnTile(tile);
        }
    }
}

// ----- SGWavesTiles3D

SGWavesTiles3D* SGWavesTiles3D::create(float duration, const SGSize& gridSize,
                                       unsigned int waves, float amplitude)
{
    return createInitialised<SGWavesTiles3D>(duration, gridSize, waves, amplitude);
}

bool SGWavesTiles3D::initWithDuration(float duration, const SGSize& gridSize,
                                      unsigned int waves, float amplitude)
{
    m_waves = waves;
    m_amplitude = amplitude;
    // Each initialisation resets the rate to 1, so a copy does not take over a rate set on its
    // source.
    m_amplitudeRate = 1.0f;
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGWavesTiles3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGWavesTiles3D>(target, this, getDuration(), getGridSize(), m_waves,
                                           m_amplitude);
}

void SGWavesTiles3D::update(float time)
{
    // One full turn per wave over the whole run: 2 waves at time 0.25 give a phase of pi.
    const float phase = kPi * time * static_cast<float>(m_waves) * 2.0f;
    forEachTile(
        [&](int, int, sgQuad3& quad)
        {
            // The place of the bottom-left corner shifts the phase, so the wave travels diagonally
            // across the picture: corners at (0, 0) and (50, 50) are 1 radian apart.
            const float z = std::sin(phase + (quad.bl.y + quad.bl.x) * 0.01f) * m_amplitude *
                            m_amplitudeRate;
            // All corners get the same height, which keeps the tile flat. The value replaces the z
            // of the rest quad instead of being added to it.
            quad.bl.z = z;
            quad.br.z = z;
            quad.tl.z = z;
            quad.tr.z = z;
        });
}

float SGWavesTiles3D::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGWavesTiles3D::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGJumpTiles3D

SGJumpTiles3D* SGJumpTiles3D::create(float duration, const SGSize& gridSize, unsigned int jumps,
                                     float amplitude)
{
    return createInitialised<SGJumpTiles3D>(duration, gridSize, jumps, amplitude);
}

bool SGJumpTiles3D::initWithDuration(float duration, const SGSize& gridSize, unsigned int jumps,
                                     float amplitude)
{
    m_jumps = jumps;
    m_amplitude = amplitude;
    m_amplitudeRate = 1.0f;
    return SGTiledGrid3DAction::initWithDuration(duration, gridSize);
}

SGObject* SGJumpTiles3D::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGJumpTiles3D>(target, this, getDuration(), getGridSize(), m_jumps,
                                          m_amplitude);
}

void SGJumpTiles3D::update(float time)
{
    const float jumps = time * static_cast<float>(m_jumps) * 2.0f;
    // Two units of jumps make one full swing, so a whole number of jumps ends at the rest height,
    // up to rounding.
    const float even = std::sin(kPi * jumps) * m_amplitude * m_amplitudeRate;
    // The shift by 1 is half a swing, which gives the opposite sign. With 1 jump at time 0.25,
    // even tiles are at +amplitude and odd ones at -amplitude.
    const float odd = std::sin(kPi * (jumps + 1.0f)) * m_amplitude * m_amplitudeRate;
    // The parity of i + j forms a chessboard, so tiles that share an edge move in opposite
    // directions. The offset is added to the rest height.
    forEachTile([&](int i, int j, sgQuad3& quad)
                { addToCorners(quad, 0.0f, 0.0f, (i + j) % 2 == 0 ? even : odd); });
}

float SGJumpTiles3D::getAmplitudeRate() const
{
    return m_amplitudeRate;
}

void SGJumpTiles3D::setAmplitudeRate(float rate)
{
    m_amplitudeRate = rate;
}

// ----- SGSplitRows, SGSplitCols

SGSplitRows* SGSplitRows::create(float duration, unsigned int rows)
{
    return createInitialised<SGSplitRows>(duration, rows);
}

bool SGSplitRows::initWithDuration(float duration, unsigned int rows)
{
    m_rows = rows;
    // One tile spans the full width of each row. A count of 0 is not refused here but when the
    // grid is made, so such an action runs without any effect.
    return SGTiledGrid3DAction::initWithDuration(duration,
                                                 SGSize(1.0f, static_cast<float>(rows)));
}

SGObject* SGSplitRows::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGSplitRows>(target, this, getDuration(), m_rows);
}

void SGSplitRows::startWithTarget(SGNode* target)
{
    SGTiledGrid3DAction::startWithTarget(target);
    // Read once per start; a window resized during the run does not change the distance.
    m_windowSize = SGDirector::sharedDirector()->getWinSizeInPixels();
}

void SGSplitRows::update(float time)
{
    forEachTile(
        [&](int, int j, sgQuad3& quad)
        {
            // Even rows go left and odd rows right, each by a full window width at time 1. In a
            // window 800 wide at time 0.25, row 0 is shifted by -200 and row 1 by +200.
            const float direction = j % 2 == 0 ? -1.0f : 1.0f;
            addToCorners(quad, direction * m_windowSize.width * time, 0.0f, 0.0f);
        });
}

SGSplitCols* SGSplitCols::create(float duration, unsigned int columns)
{
    return createInitialised<SGSplitCols>(duration, columns);
}

bool SGSplitCols::initWithDuration(float duration, unsigned int columns)
{
    m_columns = columns;
    // The counterpart of SGSplitRows: one tile spans the full height of each column.
    return SGTiledGrid3DAction::initWithDuration(duration,
                                                 SGSize(static_cast<float>(columns), 1.0f));
}

SGObject* SGSplitCols::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGSplitCols>(target, this, getDuration(), m_columns);
}

void SGSplitCols::startWithTarget(SGNode* target)
{
    SGTiledGrid3DAction::startWithTarget(target);
    m_windowSize = SGDirector::sharedDirector()->getWinSizeInPixels();
}

void SGSplitCols::update(float time)
{
    forEachTile(
        [&](int i, int, sgQuad3& quad)
        {
            // Even columns go down and odd ones up. With a window 480 high, time 0.5 shifts them
            // by -240 and +240.
            const float direction = i % 2 == 0 ? -1.0f : 1.0f;
            addToCorners(quad, 0.0f, direction * m_windowSize.height * time, 0.0f);
        });
}

} // namespace engine2d
