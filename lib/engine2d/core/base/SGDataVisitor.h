#pragma once

namespace engine2d
{

class SGObject;
class SGBool;
class SGInteger;
class SGFloat;
class SGDouble;
class SGString;
class SGArray;
class SGDictionary;
class SGSet;

// Double-dispatch visitor over the boxed values, strings and containers: each class's
// acceptDataVisitor calls the operation for its own kind. The typed operations fall back to
// visitObject, so a visitor only implements the kinds it cares about.
class SGDataVisitor
{
public:
    virtual ~SGDataVisitor() = default;

    virtual void visitObject(const SGObject* object) = 0;
    virtual void visitBool(const SGBool* value);
    virtual void visitInteger(const SGInteger* value);
    virtual void visitFloat(const SGFloat* value);
    virtual void visitDouble(const SGDouble* value);
    virtual void visitString(const SGString* value);
    virtual void visitArray(const SGArray* array);
    virtual void visitDictionary(const SGDictionary* dictionary);
    virtual void visitSet(const SGSet* set);
};

} // namespace engine2d
