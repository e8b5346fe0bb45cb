/*
 * Supplies the fallback for each typed visit: the value goes on as a plain SGObject to
 * visitObject, which the concrete visitor must implement. The container fallbacks pass on the
 * container itself and do not walk its elements, so a visitor that wants the contents has to
 * iterate them.
 */
#include "core/base/SGDataVisitor.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGSet.h"
#include "core/base/SGString.h"

namespace engine2d
{

void SGDataVisitor::visitBool(const SGBool* value)
{
    visitObject(value);
}

void SGDataVisitor::visitInteger(const SGInteger* value)
{
    visitObject(value);
}

void SGDataVisitor::visitFloat(const SGFloat* value)
{
    visitObject(value);
}

void SGDataVisitor::visitDouble(const SGDouble* value)
{
    visitObject(value);
}

void SGDataVisitor::visitString(const SGString* value)
{
    visitObject(value);
}

void SGDataVisitor::visitArray(const SGArray* array)
{
    visitObject(array);
}

void SGDataVisitor::visitDictionary(const SGDictionary* dictionary)
{
    visitObject(dictionary);
}

void SGDataVisitor::visitSet(const SGSet* set)
{
    visitObject(set);
}

} // namespace engine2d
