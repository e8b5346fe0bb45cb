#pragma once

#include "core/grid_nodes/SGGridAction.h"

namespace engine2d
{

// The effects on a shared-vertex grid. Each update starts again from the rest vertices, so
// effects never accumulate; t is the action's progress from 0 to 1.

// Waves running diagonally over the picture, in z.
class SGWaves3D : public SGGrid3DAction
{
public:
    static SGWaves3D* create(float duration, const SGSize& gridSize, unsigned int waves,
                             float amplitude);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                          float amplitude);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    float getAmplitude() const;
    void setAmplitude(float amplitude);
    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    unsigned int m_waves = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
};

// The picture turns half a turn about its vertical axis; always a 1 × 1 grid.
class SGFlipX3D : public SGGrid3DAction
{
public:
    static SGFlipX3D* create(float duration);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration);
    // False unless the grid size is 1 × 1.
    virtual bool initWithSize(const SGSize& gridSize, float duration);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

protected:
    // Folds the 1 × 1 mesh along x or y: one edge's corners move to the folded position and
    // rise, the other edge's move back by as much and sink.
    void flipAlong(float time, bool alongX);
};

// The same about the horizontal axis.
class SGFlipY3D : public SGFlipX3D
{
public:
    static SGFlipY3D* create(float duration);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
};

// A lens bulging the picture round a point; recomputed only after the point moves.
class SGLens3D : public SGGrid3DAction
{
public:
    static SGLens3D* create(float duration, const SGSize& gridSize, const SGPoint& position,
                            float radius);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, const SGPoint& position,
                          float radius);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    const SGPoint& getPosition() const;
    void setPosition(const SGPoint& position);
    float getLensEffect() const;
    void setLensEffect(float lensEffect);
    void setConcave(bool concave);

private:
    SGPoint m_position;
    float m_radius = 0.0f;
    float m_lensEffect = 0.7f;
    bool m_isConcave = false;
    bool m_isDirty = true;
};

// Circular waves spreading from a point within a radius, in z.
class SGRipple3D : public SGGrid3DAction
{
public:
    static SGRipple3D* create(float duration, const SGSize& gridSize, const SGPoint& position,
                              float radius, unsigned int waves, float amplitude);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, const SGPoint& position,
                          float radius, unsigned int waves, float amplitude);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    const SGPoint& getPosition() const;
    void setPosition(const SGPoint& position);
    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    SGPoint m_position;
    float m_radius = 0.0f;
    unsigned int m_waves = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
};

// Every vertex jumps by whole random offsets in [-range, range - 1]; a range of 0 keeps still.
class SGShaky3D : public SGGrid3DAction
{
public:
    static SGShaky3D* create(float duration, const SGSize& gridSize, int range, bool shakeZ);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, int range, bool shakeZ);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

private:
    int m_range = 0;
    bool m_shakeZ = false;
};

// The inside of the picture sways like liquid; the border stays in place.
class SGLiquid : public SGGrid3DAction
{
public:
    static SGLiquid* create(float duration, const SGSize& gridSize, unsigned int waves,
                            float amplitude);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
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

// Waves in the picture's plane: x moved along y (vertical), y along x (horizontal).
class SGWaves : public SGGrid3DAction
{
public:
    static SGWaves* create(float duration, const SGSize& gridSize, unsigned int waves,
                           float amplitude, bool horizontal, bool vertical);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, unsigned int waves,
                          float amplitude, bool horizontal, bool vertical);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    unsigned int m_waves = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
    bool m_isVertical = false;
    bool m_isHorizontal = false;
};

// The picture twists round a point, more the further a vertex is from the grid's middle.
class SGTwirl : public SGGrid3DAction
{
public:
    static SGTwirl* create(float duration, const SGSize& gridSize, const SGPoint& position,
                           unsigned int twirls, float amplitude);
    using SGGrid3DAction::initWithDuration;
    bool initWithDuration(float duration, const SGSize& gridSize, const SGPoint& position,
                          unsigned int twirls, float amplitude);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    const SGPoint& getPosition() const;
    void setPosition(const SGPoint& position);
    float getAmplitudeRate() const;
    void setAmplitudeRate(float rate) override;

private:
    SGPoint m_position;
    unsigned int m_twirls = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
};

// A page curling up from the bottom right corner. Its copy is a plain grid action.
class SGPageTurn3D : public SGGrid3DAction
{
public:
    static SGPageTurn3D* create(float duration, const SGSize& gridSize);
    void update(float time) override;
};

} // namespace engine2d
