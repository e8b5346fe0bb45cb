#pragma once

#include "core/base/SGCopying.h"

#include <cstdint>

namespace engine2d
{

class SGDataVisitor;

// Root of every engine object: a manual reference count, entries in autorelease pools, the
// copy protocol, the data visitor's entry point and the object's identity towards scripts.
// Reference counts and autorelease are main-thread only; constructing objects is safe on any
// thread.
class SGObject : public SGCopying
{
public:
    SGObject();
    ~SGObject() override;

    SGObject(const SGObject&) = delete;
    SGObject& operator=(const SGObject&) = delete;

    void retain();

    // Destroys the object when the last reference goes.
    void release();

    // Hands the caller's reference to the current autorelease pool; returns this object.
    SGObject* autorelease();

    bool isSingleReference() const;
    unsigned int retainCount() const;

    // A copy owned by the caller (not autoreleased), or null when the class cannot be copied.
    SGObject* copy();

    // The base object cannot be copied: returns null.
    SGObject* copyInto(SGCopyTarget* target) override;

    // Identity: true only for this very object.
    virtual bool isEqual(const SGObject* object);

    virtual void acceptDataVisitor(SGDataVisitor& visitor);

    // Per-frame update for targets the scheduler drives; does nothing here.
    virtual void update(float seconds);

    // Process-wide serial number, from 1, never reused within a run.
    uint32_t getUniqueId() const;

    // Id under which the script host knows the object; 0 until it is first handed to a script.
    int32_t getScriptRefId() const;

    // The script host writes the script reference id through this pointer on the first push.
    int32_t* getScriptRefIdPointer();

    // Number of entries the object has in autorelease pools.
    unsigned int getAutoreleaseCount() const;

private:
    friend class SGAutoreleasePool;

    uint32_t m_uniqueId;
    int32_t m_scriptRefId = 0;
    unsigned int m_referenceCount = 1;
    unsigned int m_autoreleaseCount = 0;
};

} // namespace engine2d
