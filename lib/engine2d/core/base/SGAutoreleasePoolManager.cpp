/*
 * Keeps a stack of autorelease pools and routes each autoreleased object to the top one. The stack
 * array holds the only lasting reference to each pool, while m_currentPool is a plain pointer to
 * its last entry, so push and pop must change both together.
 */
#include "core/base/SGAutoreleasePoolManager.h"

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePool.h"

namespace engine2d
{

namespace
{
SGAutoreleasePoolManager* sharedInstance = nullptr;
} // namespace

SGAutoreleasePoolManager* SGAutoreleasePoolManager::sharedManager()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = new SGAutoreleasePoolManager();
    }
    return sharedInstance;
}

void SGAutoreleasePoolManager::purgeSharedManager()
{
    delete sharedInstance;
    // Cleared only after the delete, because a destructor run by the drain may call sharedManager
    // and would otherwise build a second manager.
    sharedInstance = nullptr;
}

SGAutoreleasePoolManager::SGAutoreleasePoolManager()
    : m_poolStack(Retained<SGArray>::adopt(new SGArray()))
{
}

SGAutoreleasePoolManager::~SGAutoreleasePoolManager()
{
    // Drained from the bottom up while the manager is still the shared one: destructors run
    // by the drain may autorelease, and those objects must land in a pool of this manager.
    for (unsigned int i = 0; i < m_poolStack->count(); ++i)
    {
        static_cast<SGAutoreleasePool*>(m_poolStack->objectAtIndex(i))->clear();
    }
    m_currentPool = nullptr;
}

void SGAutoreleasePoolManager::push()
{
    auto* pool = new SGAutoreleasePool();
    m_currentPool = pool;
    m_poolStack->addObject(pool);
    // Drops the creation reference, so the stack's own reference is the last one and taking the
    // pool off the stack in pop destroys it.
    pool->release();
}

void SGAutoreleasePoolManager::pop()
{
    if (m_currentPool == nullptr)
    {
        return;
    }
    const unsigned int count = m_poolStack->count();
    m_currentPool->clear();
    // With two pools the top one goes and the bottom becomes current, still undrained; with one
    // pool it stays current, now empty.
    if (count > 1)
    {
        m_poolStack->removeLastObject();
        m_currentPool = static_cast<SGAutoreleasePool*>(m_poolStack->lastObject());
    }
}

void SGAutoreleasePoolManager::addObject(SGObject* object)
{
    if (m_currentPool == nullptr)
    {
        push();
    }
    m_currentPool->addObject(object);
}

void SGAutoreleasePoolManager::removeObject(SGObject* object)
{
    for (unsigned int i = 0; i < m_poolStack->count(); ++i)
    {
        static_cast<SGAutoreleasePool*>(m_poolStack->objectAtIndex(i))->removeObject(object);
    }
}

SGAutoreleasePool* SGAutoreleasePoolManager::getCurrentPool() const
{
    return m_currentPool;
}

unsigned int SGAutoreleasePoolManager::getPoolCount() const
{
    return m_poolStack->count();
}

} // namespace engine2d
