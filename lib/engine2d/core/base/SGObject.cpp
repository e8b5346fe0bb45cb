#include "core/base/SGObject.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDataVisitor.h"
#include "core/base/SGScriptEngineHolder.h"

#include <atomic>
#include <cassert>

namespace engine2d
{

namespace
{
// Image objects are built on the texture loader's thread, so ids come from one atomic step.
std::atomic<uint32_t> lastUniqueId{0};
} // namespace

SGObject::SGObject() : m_uniqueId(lastUniqueId.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

SGObject::~SGObject()
{
    // Only a surplus release destroys an object that is still entered in a pool; its entries
    // must go from every pool, or a later drain would release freed memory.
    if (m_autoreleaseCount != 0)
    {
        SGAutoreleasePoolManager::sharedManager()->removeObject(this);
    }

    SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
    if (engine == nullptr)
    {
        return;
    }
    if (m_scriptRefId != 0 || engine->getScriptType() == kScriptTypeTracksAllObjects)
    {
        engine->removeScriptObject(this);
    }
}

void SGObject::retain()
{
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void SGObject::release()
{
    assert(m_referenceCount > 0);
    --m_referenceCount;
    if (m_referenceCount == 0)
    {
        delete this;
    }
}

SGObject* SGObject::autorelease()
{
    SGAutoreleasePoolManager::sharedManager()->addObject(this);
    return this;
}

bool SGObject::isSingleReference() const
{
    return m_referenceCount == 1;
}

unsigned int SGObject::retainCount() const
{
    return m_referenceCount;
}

SGObject* SGObject::copy()
{
    return copyInto(nullptr);
}

SGObject* SGObject::copyInto(SGCopyTarget* target)
{
    return nullptr;
}

bool SGObject::isEqual(const SGObject* object)
{
    return object == this;
}

void SGObject::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitObject(this);
}

void SGObject::update(float seconds)
{
}

uint32_t SGObject::getUniqueId() const
{
    return m_uniqueId;
}

int32_t SGObject::getScriptRefId() const
{
    return m_scriptRefId;
}

int32_t* SGObject::getScriptRefIdPointer()
{
    return &m_scriptRefId;
}

unsigned int SGObject::getAutoreleaseCount() const
{
    return m_autoreleaseCount;
}

} // namespace engine2d
