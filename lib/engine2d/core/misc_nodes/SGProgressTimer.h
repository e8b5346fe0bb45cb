#pragma once

#include "core/base/Retained.h"
#include "core/draw_nodes/sgColoredVertex2D.h"
#include "core/node/SGNode.h"

#include <vector>

namespace engine2d
{

class SGGLProgram;
class SGSprite;

enum SGProgressTimerType
{
    kSGProgressTimerTypeRadial = 0,
    kSGProgressTimerTypeBar = 1,
};

// Shows part of a sprite by a percentage: a pie swept clockwise from twelve o'clock around a
// midpoint (radial), or a bar growing from a midpoint (bar). Points in unit space address the
// sprite's quad, (0, 0) bottom left to (1, 1) top right. The geometry is rebuilt at the next
// percentage change after the type, the sprite or the direction changes. Without a sprite
// nothing is drawn and colour operations do nothing. Main (GL) thread only.
class SGProgressTimer : public SGNode
{
public:
    static SGProgressTimer* create(SGSprite* sprite);

    SGProgressTimer();
    ~SGProgressTimer() override;

    bool initWithTimerSprite(SGSprite* sprite);

    void draw() override;

    SGProgressTimerType getType() const;
    void setType(SGProgressTimerType type);
    float getPercentage() const;
    // Clamped to 0 … 100; an unchanged value rebuilds nothing.
    void setPercentage(float percentage);
    SGSprite* getSprite() const;
    void setSprite(SGSprite* sprite);
    bool isReverseDirection() const;
    // Counter-clockwise pie, or a bar shrinking toward its midpoint. Both setters drop the
    // geometry when the direction changes.
    void setReverseDirection(bool reverse);
    void setReverseProgress(bool reverse);

    void setColor(const sgColor3B& color) override;
    const sgColor3B& getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    virtual SGPoint getMidpoint() const;
    // Clamped into the unit square.
    virtual void setMidpoint(const SGPoint& midpoint);
    virtual SGPoint getBarChangeRate() const;
    virtual void setBarChangeRate(const SGPoint& rate);

    const std::vector<sgColoredVertex2D>& getVertices() const;

private:
    void refreshGeometry();
    void buildRadialGeometry();
    void buildBarGeometry();
    void dropGeometry();
    void copySpriteColorToVertices();
    SGPoint texCoordAt(const SGPoint& alpha) const;
    SGPoint vertexAt(const SGPoint& alpha) const;
    SGPoint cornerAt(int index) const;
    void setVertex(size_t index, const SGPoint& alpha);

    SGProgressTimerType m_type = kSGProgressTimerTypeRadial;
    float m_percentage = 0.0f;
    Retained<SGSprite> m_sprite;
    std::vector<sgColoredVertex2D> m_vertexData;
    SGPoint m_midpoint;
    SGPoint m_barChangeRate;
    bool m_reverseDirection = false;
    // The direction the vertex list was built for: the flag alone changes nothing drawn until
    // the next rebuild, which then starts afresh when the directions differ.
    bool m_geometryReversed = false;
    SGGLProgram* m_program = nullptr;
};

} // namespace engine2d
