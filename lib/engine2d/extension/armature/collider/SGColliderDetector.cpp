/*
 * Keeps two sets of vertices for each contour: the contour's own, which are only read, and a
 * second set that transformBodies overwrites. Because each transform starts from the untouched
 * source, rounding errors do not build up over frames. init has to run before contours are added,
 * since it makes the body list.
 */
#include "extension/armature/collider/SGColliderDetector.h"

#include "extension/armature/SGTextureData.h"

namespace engine2d::extension
{

ColliderBody::ColliderBody(SGContourData* contourData)
    : m_transformedVertices(Retained<SGArray>::adopt(new SGArray())), m_contourData(contourData)
{
}

SGColliderDetector* SGColliderDetector::create(SGBone* bone)
{
    auto* detector = new SGColliderDetector();
    detector->init(bone);
    detector->autorelease();
    return detector;
}

bool SGColliderDetector::init()
{
    m_bodyList = Retained<SGArray>::adopt(new SGArray());
    return true;
}

bool SGColliderDetector::init(SGBone* bone)
{
    init();
    setBone(bone);
    return true;
}

// Allocates one target vertex per contour vertex now, so transformBodies only has to write
// coordinates.
void SGColliderDetector::addContourData(SGContourData* contourData)
{
    if (contourData == nullptr)
    {
        return;
    }
    auto* body = new ColliderBody(contourData);
    for (unsigned int i = 0; i < contourData->vertexList.count(); ++i)
    {
        auto* vertex = new SGContourVertex2();
        body->getTransformedVertices()->addObject(vertex);
        vertex->release();
    }
    m_bodyList->addObject(body);
    body->release();
}

void SGColliderDetector::addContourDataList(SGArray* contourDataList)
{
    if (contourDataList == nullptr)
    {
        return;
    }
    for (SGObject* contour : *contourDataList)
    {
        addContourData(static_cast<SGContourData*>(contour));
    }
}

void SGColliderDetector::transformBodies(const SGAffineTransform& t)
{
    if (!m_isActive || !m_bodyList)
    {
        return;
    }
    for (SGObject* object : *m_bodyList)
    {
        auto* body = static_cast<ColliderBody*>(object);
        const SGArray& source = body->getContourData()->vertexList;
        SGArray* target = body->getTransformedVertices();
        // The contour is shared with the texture data, so its count may no longer match the
        // body's; the shorter list sets the limit.
        for (unsigned int i = 0; i < source.count() && i < target->count(); ++i)
        {
            const auto* from = static_cast<SGContourVertex2*>(source.objectAtIndex(i));
            auto* to = static_cast<SGContourVertex2*>(target->objectAtIndex(i));
            // With a = d = 2, b = c = 0, tx = 10 and ty = 0, the vertex (3, 4) lands at (16, 8).
            to->x = t.a * from->x + t.c * from->y + t.tx;
            to->y = t.b * from->x + t.d * from->y + t.ty;
        }
    }
}

} // namespace engine2d::extension
