#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGTextureProtocol.h"

#include <vector>

namespace engine2d
{

class SGGLProgram;
class SGTexture2D;

// A fading ribbon behind a moving head: each update records the head when it has moved far
// enough, ages every recorded point over the fade time and draws the points as a textured
// triangle strip of fixed width. setPosition moves the head; the node itself stays at the
// origin. Room for fade × 60 + 2 points is made once. Main (GL) thread only.
class SGMotionStreak : public SGNode, public SGTextureProtocol
{
public:
    // minSeg −1 means stroke / 5. Null when fade is not positive or the image cannot load.
    static SGMotionStreak* create(float fade, float minSeg, float stroke, const sgColor3B& color,
                                  const char* imagePath);
    static SGMotionStreak* create(float fade, float minSeg, float stroke, const sgColor3B& color,
                                  SGTexture2D* texture);

    SGMotionStreak();
    ~SGMotionStreak() override;

    // False when fade is not positive: the ribbon would have no room and points no age.
    bool initWithFadeDuration(float fade, float minSeg, float stroke, const sgColor3B& color,
                              SGTexture2D* texture);

    void update(float delta) override;
    void draw() override;

    // Moves the head, not the node.
    void setPosition(const SGPoint& position) override;
    void setPosition(float x, float y) override;
    void tintWithColor(const sgColor3B& color);
    // Forgets every recorded point.
    void reset();

    bool isFastMode() const;
    void setFastMode(bool fastMode);
    bool isStartingPositionInitialized() const;
    void setStartingPositionInitialized(bool initialized);

    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    sgBlendFunc getBlendFunc() override;

    // Fading comes from the point ages alone.
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    unsigned int getPointCount() const;
    unsigned int getMaxPoints() const;
    float getMinSegment() const;

private:
    void appendHead();
    void computeTexCoords();

    bool m_fastMode = false;
    bool m_startingPositionInitialized = false;
    Retained<SGTexture2D> m_texture;
    sgBlendFunc m_blendFunc;
    SGPoint m_positionR;
    float m_stroke = 0.0f;
    float m_fadeDelta = 0.0f;
    float m_minSeg = 0.0f;
    unsigned int m_maxPoints = 0;
    unsigned int m_nuPoints = 0;
    unsigned int m_previousNuPoints = 0;
    std::vector<SGPoint> m_pointVertexes;
    std::vector<float> m_pointState;
    std::vector<float> m_vertices;
    std::vector<unsigned char> m_colorPointer;
    std::vector<float> m_texCoords;
    SGGLProgram* m_program = nullptr;
};

} // namespace engine2d
