#pragma once

#include "core/base/SGObject.h"

#include <set>

namespace engine2d
{

// A set of objects ordered by address; each member holds one reference. Main thread only.
class SGSet : public SGObject
{
    using MemberSet = std::set<SGObject*>;

public:
    SGSet();

    // Holds the other set's members, retaining each.
    SGSet(const SGSet& other);
    ~SGSet() override;

    // Autoreleased.
    static SGSet* create();

    // New sets with the same members, owned by the caller (not autoreleased).
    SGSet* copy();
    SGSet* mutableCopy();

    unsigned int count() const;

    // Retains a new member; a member already there or a null object changes nothing.
    void addObject(SGObject* object);

    // Releases the object when it was a member.
    void removeObject(SGObject* object);
    void removeAllObjects();
    bool containsObject(SGObject* object) const;

    // The member with the lowest address; null when empty.
    SGObject* anyObject() const;

    // Iteration in ascending address order; the set must not change meanwhile.
    MemberSet::const_iterator begin() const;
    MemberSet::const_iterator end() const;

    // A new set with the same members, so a container holding a set copies too.
    SGObject* copyInto(SGCopyTarget* target) override;
    void acceptDataVisitor(SGDataVisitor& visitor) override;

private:
    MemberSet m_members;
};

} // namespace engine2d
