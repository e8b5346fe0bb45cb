#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGObject.h"

#include <string>

namespace engine2d::extension
{

// One animated property of a node in one sequence, or a sequence's callback or sound channel:
// a name, the property kind of the document format and the keyframes in time order (an array
// the property owns, which retains them).
class SGBSequenceProperty : public SGObject
{
public:
    // A new autoreleased property with an empty keyframe array; null when init fails.
    static SGBSequenceProperty* create();

    // Creates the keyframe array; true.
    virtual bool init();

    const char* getName() const;
    void setName(const std::string& name);

    int getType() const;
    void setType(int propertyKind);

    SGArray* getKeyframes() const;

protected:
    SGBSequenceProperty() = default;

private:
    std::string m_name;
    int m_type = 0;
    Retained<SGArray> m_keyframes;
};

} // namespace engine2d::extension
