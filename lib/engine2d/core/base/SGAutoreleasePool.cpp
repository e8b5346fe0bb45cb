#include "core/base/SGAutoreleasePool.h"

#include "core/base/SGArray.h"

namespace engine2d
{

SGAutoreleasePool::SGAutoreleasePool() : m_managedObjects(Retained<SGArray>::adopt(new SGArray()))
{
}

SGAutoreleasePool::~SGAutoreleasePool() = default;

void SGAutoreleasePool::addObject(SGObject* object)
{
    m_managedObjects->addObject(object);
    ++object->m_autoreleaseCount;
    object->release();
}

void SGAutoreleasePool::removeObject(SGObject* object)
{
    for (unsigned int index = m_managedObjects->indexOfObject(object); index != kInvalidIndex;
         index = m_managedObjects->indexOfObject(object))
    {
        m_managedObjects->removeObjectAtIndex(index, false);
        if (object->m_autoreleaseCount > 0)
        {
            --object->m_autoreleaseCount;
        }
    }
}

void SGAutoreleasePool::clear()
{
    // One entry at a time, each taken out and its count lowered before its release: an object
    // destroyed here then has exactly its remaining entries counted, and objects autoreleased
    // by destructors during the drain are drained with the rest.
    while (m_managedObjects->count() > 0)
    {
        SGObject* object = m_managedObjects->lastObject();
        m_managedObjects->removeLastObject(false);
        --object->m_autoreleaseCount;
        object->release();
    }
}

} // namespace engine2d
