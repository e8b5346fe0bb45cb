#pragma once

#include "core/base/SGArray.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

#include <string>

namespace engine2d::extension
{

// One vertex of a collision contour.
class SGContourVertex2 : public SGObject
{
public:
    SGContourVertex2() = default;
    SGContourVertex2(float xValue, float yValue) : x(xValue), y(yValue)
    {
    }

    float x = 0.0f;
    float y = 0.0f;
};

// One collision polygon.
class SGContourData : public SGObject
{
public:
    SGContourData() = default;

    // Empties the vertex list; true.
    virtual bool init();
    // Appends a new vertex at the point; the list holds the only reference.
    virtual void addVertex(const SGPoint& point);

    SGArray vertexList;
};

// Where one texture (sprite frame) sits on its bone: its size, its anchor as fractions of the
// size, and its collision contours.
class SGTextureData : public SGObject
{
public:
    SGTextureData() = default;

    // Empties the contour list; true.
    virtual bool init();

    void addContourData(SGContourData* contour);
    // Null when the index is out of range.
    SGContourData* getContourData(unsigned int index) const;

    float height = 0.0f;
    float width = 0.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string name;
    SGArray contourDataList;
};

} // namespace engine2d::extension
