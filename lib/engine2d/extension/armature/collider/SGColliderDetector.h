#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/math/SGAffineTransform.h"

namespace engine2d::extension
{

class SGBone;
class SGContourData;

// One collision contour and its vertices transformed into armature space.
class ColliderBody : public SGObject
{
public:
    explicit ColliderBody(SGContourData* contourData);

    // SGContourVertex2 elements, one per contour vertex.
    virtual SGArray* getTransformedVertices() const { return m_transformedVertices.get(); }
    SGContourData* getContourData() const { return m_contourData.get(); }

private:
    Retained<SGArray> m_transformedVertices;
    Retained<SGContourData> m_contourData;
};

// The contour bodies of one sprite display; while active, the display update moves their
// vertices with the bone and the armature. Geometry only: no physics engine is involved.
class SGColliderDetector : public SGObject
{
public:
    SGColliderDetector() = default;

    // Autoreleased.
    static SGColliderDetector* create(SGBone* bone);
    virtual bool init();
    virtual bool init(SGBone* bone);

    void addContourData(SGContourData* contourData);
    void addContourDataList(SGArray* contourDataList);
    void setActive(bool active) { m_isActive = active; }
    bool isActive() const { return m_isActive; }
    SGArray* getBodyList() const { return m_bodyList.get(); }
    // Nothing while inactive: the bodies keep their last vertices.
    void transformBodies(const SGAffineTransform& t);

    virtual SGBone* getBone() const { return m_bone; }
    virtual void setBone(SGBone* bone) { m_bone = bone; }

private:
    Retained<SGArray> m_bodyList;
    SGBone* m_bone = nullptr;
    bool m_isActive = false;
};

} // namespace engine2d::extension
