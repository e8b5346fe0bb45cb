#include "extension/armature/SGTextureData.h"

namespace engine2d::extension
{

bool SGContourData::init()
{
    vertexList.removeAllObjects();
    return true;
}

void SGContourData::addVertex(const SGPoint& point)
{
    // Not autoreleased: the readers add vertices on the loader thread, which has no pool.
    auto* vertex = new SGContourVertex2(point.x, point.y);
    vertexList.addObject(vertex);
    vertex->release();
}

bool SGTextureData::init()
{
    contourDataList.removeAllObjects();
    return true;
}

void SGTextureData::addContourData(SGContourData* contour)
{
    contourDataList.addObject(contour);
}

SGContourData* SGTextureData::getContourData(unsigned int index) const
{
    return static_cast<SGContourData*>(contourDataList.objectAtIndex(index));
}

} // namespace engine2d::extension
