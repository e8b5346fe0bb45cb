/*
 * Keeps unique object pointers in an ordered set and pairs each membership with one reference.
 * Adding retains, removing releases, and the destructor gives back whatever is left. copy and
 * mutableCopy both go through copyInto to the copy constructor, so the new set shares the member
 * objects rather than cloning them.
 */
#include "core/base/SGSet.h"

#include "core/base/SGDataVisitor.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGSet::SGSet() = default;

SGSet::SGSet(const SGSet& other) : SGObject(), m_members(other.m_members)
{
    // Copying the pointers takes no references, yet this set will release every member later, so
    // each needs its own retain.
    for (SGObject* member : m_members)
    {
        member->retain();
    }
}

SGSet::~SGSet()
{
    removeAllObjects();
}

SGSet* SGSet::create()
{
    auto* set = new SGSet();
    set->autorelease();
    return set;
}

SGSet* SGSet::copy()
{
    return static_cast<SGSet*>(copyInto(nullptr));
}

SGSet* SGSet::mutableCopy()
{
    return copy();
}

unsigned int SGSet::count() const
{
    return static_cast<unsigned int>(m_members.size());
}

void SGSet::addObject(SGObject* object)
{
    if (object == nullptr)
    {
        SGLogError("SGSet %u: addObject with a null object", getUniqueId());
        return;
    }
    // insert reports false for a duplicate; retaining then would leave a reference that the single
    // later release could not balance.
    if (m_members.insert(object).second)
    {
        object->retain();
    }
}

void SGSet::removeObject(SGObject* object)
{
    // Erased before the release, which may destroy the object, so the set never holds a dangling
    // pointer.
    if (m_members.erase(object) > 0)
    {
        object->release();
    }
}

void SGSet::removeAllObjects()
{
    // Emptied before the releases: a destructor they run may use this set again.
    MemberSet members;
    members.swap(m_members);
    for (SGObject* member : members)
    {
        member->release();
    }
}

bool SGSet::containsObject(SGObject* object) const
{
    return m_members.count(object) > 0;
}

SGObject* SGSet::anyObject() const
{
    return m_members.empty() ? nullptr : *m_members.begin();
}

SGSet::MemberSet::const_iterator SGSet::begin() const
{
    return m_members.begin();
}

SGSet::MemberSet::const_iterator SGSet::end() const
{
    return m_members.end();
}

SGObject* SGSet::copyInto(SGCopyTarget* target)
{
    return new SGSet(*this);
}

void SGSet::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitSet(this);
}

} // namespace engine2d
