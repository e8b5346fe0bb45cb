/*
 * Builds indented text by double dispatch: a value's acceptDataVisitor calls the matching visit
 * method here, which appends to m_result. Containers write an opening tag, one entry per child and
 * a closing tag, with the indent one level deeper in between. Children are rendered by a separate
 * printer that starts at the current level, and its text is then appended. Results accumulate over
 * several visits until clear is called.
 */
#include "core/base/SGPrettyPrinter.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGSet.h"
#include "core/base/SGString.h"
#include "core/base/string_format.h"

namespace engine2d
{

SGPrettyPrinter::SGPrettyPrinter(int indentLevel)
{
    setIndentLevel(indentLevel);
}

void SGPrettyPrinter::visitObject(const SGObject* object)
{
    appendFormat(m_result, "%p", static_cast<const void*>(object));
}

void SGPrettyPrinter::visitBool(const SGBool* value)
{
    m_result += value->getValue() ? "true" : "false";
}

void SGPrettyPrinter::visitInteger(const SGInteger* value)
{
    appendFormat(m_result, "%d", value->getValue());
}

void SGPrettyPrinter::visitFloat(const SGFloat* value)
{
    appendFormat(m_result, "%f", static_cast<double>(value->getValue()));
}

void SGPrettyPrinter::visitDouble(const SGDouble* value)
{
    appendFormat(m_result, "%lf", value->getValue());
}

void SGPrettyPrinter::visitString(const SGString* value)
{
    m_result += value->getString();
}

void SGPrettyPrinter::visitArray(const SGArray* array)
{
    // When this returns false the indent was not raised, so closeContainer must be skipped. An
    // array holding the integer 5, printed at level 0, gives a newline, "<array>", then a tab and
    // "00: 5", then "</array>".
    if (!openContainer("array"))
    {
        return;
    }
    int index = 0;
    for (SGObject* element : *array)
    {
        if (index > 0)
        {
            // Newlines go between elements only, because closeContainer starts with its own.
            m_result += '\n';
        }
        appendFormat(m_result, "%s%02d: ", m_indentString.c_str(), index);
        appendChild(element);
        ++index;
    }
    closeContainer("array");
}

void SGPrettyPrinter::visitDictionary(const SGDictionary* dictionary)
{
    if (!openContainer("dict"))
    {
        return;
    }
    bool isFirst = true;
    for (const SGDictElement& element : *dictionary)
    {
        if (!isFirst)
        {
            m_result += '\n';
        }
        isFirst = false;
        // Integer keys have no key text, so their lines start with ": " after the indent.
        m_result += m_indentString;
        m_result += element.getStrKey();
        m_result += ": ";
        appendChild(element.getObject());
    }
    closeContainer("dict");
}

void SGPrettyPrinter::visitSet(const SGSet* set)
{
    if (!openContainer("set"))
    {
        return;
    }
    bool isFirst = true;
    for (SGObject* member : *set)
    {
        if (!isFirst)
        {
            m_result += '\n';
        }
        isFirst = false;
        m_result += m_indentString;
        appendChild(member);
    }
    closeContainer("set");
    m_result += '\n';
}

void SGPrettyPrinter::clear()
{
    // Drops the text but keeps the indent level.
    m_result.clear();
}

std::string SGPrettyPrinter::getResult()
{
    return m_result;
}

void SGPrettyPrinter::setIndentLevel(int indentLevel)
{
    m_indentLevel = indentLevel;
    // The clamp keeps a negative level from being converted into a huge unsigned length.
    m_indentString.assign(indentLevel > 0 ? indentLevel : 0, '\t');
}

bool SGPrettyPrinter::openContainer(const char* tag)
{
    // Levels 0 to 255 open normally; at 256 the dots replace the whole container, which ends the
    // recursion for cycles.
    if (m_indentLevel >= kMaxIndentLevel)
    {
        m_result += "...";
        return false;
    }
    m_result += '\n';
    m_result += m_indentString;
    appendFormat(m_result, "<%s>\n", tag);
    setIndentLevel(m_indentLevel + 1);
    return true;
}

void SGPrettyPrinter::closeContainer(const char* tag)
{
    // Lowered first, so that the closing tag lines up with its opening tag.
    setIndentLevel(m_indentLevel - 1);
    m_result += '\n';
    m_result += m_indentString;
    appendFormat(m_result, "</%s>", tag);
}

void SGPrettyPrinter::appendChild(SGObject* child)
{
    // Passing the level on lets the nesting limit count across the separate printers. The child
    // must not be null.
    SGPrettyPrinter printer(m_indentLevel);
    child->acceptDataVisitor(printer);
    m_result += printer.m_result;
}

} // namespace engine2d
