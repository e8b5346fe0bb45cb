#pragma once

#include "core/grid_nodes/SGGridAction.h"

#include <vector>

namespace engine2d
{

// The effects on a tiled grid: each update starts from the rest tiles; t runs from 0 to 1.
// Random offsets are whole numbers in [-range, range - 1]; a range of 0 keeps the tiles still.

// Every tile's corners jump by new random offsets each frame.
class SGShakyTiles3D : public SGTiledGrid3DAction
{
public:
    static SGShakyTiles3D* create(float duration, const SGSize& gridSize, int range,
                                  bool shakeZ);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize, int range,
                                  bool shakeZ);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

private:
    int m_range = 0;
    bool m_shakeZ = false;
};

// The tiles scatter once, on the first frame, and stay there.
class SGShatteredTiles3D : public SGTiledGrid3DAction
{
public:
    static SGShatteredTiles3D* create(float duration, const SGSize& gridSize, int range,
                                      bool shatterZ);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize, int range,
                                  bool shatterZ);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

private:
    int m_range = 0;
    bool m_isOnce = false;
    bool m_shatterZ = false;
};

// Every tile slides to another tile's place, in an order shuffled from the seed (-1: the
// generator goes on without reseeding).
class SGShuffleTiles : public SGTiledGrid3DAction
{
public:
    static SGShuffleTiles* create(float duration, const SGSize& gridSize, int seed);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize, int seed);
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    struct Tile
    {
        SGPoint position;
        SGPoint startPosition;
        SGSize delta;
    };

    int m_seed = 0;
    std::vector<unsigned int> m_tileOrder;
    std::vector<Tile> m_tiles;
};

// Tiles shrink away from the top right corner towards the bottom left.
class SGFadeOutTRTiles : public SGTiledGrid3DAction
{
public:
    static SGFadeOutTRTiles* create(float duration, const SGSize& gridSize);
    void update(float time) override;
    // 0: the tile is gone; 1 or more: whole; between: shrunk by that much.
    virtual float tileDistance(const SGPoint& tile, float time) const;
    virtual void shrinkTile(const SGPoint& tile, float distance);
};

// ... from the bottom left corner towards the top right.
class SGFadeOutBLTiles : public SGFadeOutTRTiles
{
public:
    static SGFadeOutBLTiles* create(float duration, const SGSize& gridSize);
    float tileDistance(const SGPoint& tile, float time) const override;
};

// ... row by row upwards, the tiles flattening vertically.
class SGFadeOutUpTiles : public SGFadeOutTRTiles
{
public:
    static SGFadeOutUpTiles* create(float duration, const SGSize& gridSize);
    float tileDistance(const SGPoint& tile, float time) const override;
    void shrinkTile(const SGPoint& tile, float distance) override;
};

// ... row by row downwards.
class SGFadeOutDownTiles : public SGFadeOutUpTiles
{
public:
    static SGFadeOutDownTiles* create(float duration, const SGSize& gridSize);
    float tileDistance(const SGPoint& tile, float time) const override;
};

// Tiles vanish one by one in an order shuffled from the seed.
class SGTurnOffTiles : public SGTiledGrid3DAction
{
public:
    static SGTurnOffTiles* create(float duration, const SGSize& gridSize);
    static SGTurnOffTiles* create(float duration, const SGSize& gridSize, int seed);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize, int seed);
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    int m_seed = 0;
    std::vector<unsigned int> m_tileOrder;
};

// Tiles rise and fall on diagonal waves, each tile flat.
class SGWavesTiles3D : public SGTiledGrid3DAction
{
public:
    static SGWavesTiles3D* create(float duration, const SGSize& gridSize, unsigned int waves,
                                  float amplitude);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                                  float amplitude);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    unsigned int m_waves = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
};

// Tiles jump in a checkerboard, neighbours in opposite phase.
class SGJumpTiles3D : public SGTiledGrid3DAction
{
public:
    static SGJumpTiles3D* create(float duration, const SGSize& gridSize, unsigned int jumps,
                                 float amplitude);
    using SGTiledGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, unsigned int jumps,
                          float amplitude);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    unsigned int m_jumps = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
};

// Rows slide out sideways, even rows left, odd rows right, by the window's width.
class SGSplitRows : public SGTiledGrid3DAction
{
public:
    static SGSplitRows* create(float duration, unsigned int rows);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, unsigned int rows);
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    unsigned int m_rows = 0;
    SGSize m_windowSize;
};

// Columns slide out vertically, even columns down, odd columns up, by the window's height.
class SGSplitCols : public SGTiledGrid3DAction
{
public:
    static SGSplitCols* create(float duration, unsigned int columns);
    using SGTiledGrid3DAction::initWithDuration;
    virtual bool initWithDuration(float duration, unsigned int columns);
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    unsigned int m_columns = 0;
    SGSize m_windowSize;
};

} // namespace engine2d
