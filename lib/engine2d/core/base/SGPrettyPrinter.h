#pragma once

#include "core/base/SGDataVisitor.h"

#include <string>

namespace engine2d
{

// Renders a tree of values and containers as indented text: one tab per nesting level, array
// elements prefixed with their index, dictionary elements with their key.
class SGPrettyPrinter : public SGDataVisitor
{
public:
    explicit SGPrettyPrinter(int indentLevel = 0);

    // Containers nested deeper than this print as "..." (a container that holds itself
    // would otherwise print without end).
    static constexpr int kMaxIndentLevel = 256;

    void visitObject(const SGObject* object) override;
    void visitBool(const SGBool* value) override;
    void visitInteger(const SGInteger* value) override;
    void visitFloat(const SGFloat* value) override;
    void visitDouble(const SGDouble* value) override;
    void visitString(const SGString* value) override;
    void visitArray(const SGArray* array) override;
    void visitDictionary(const SGDictionary* dictionary) override;
    void visitSet(const SGSet* set) override;

    virtual void clear();
    virtual std::string getResult();

    // The indent text becomes that many tabs (none for 0 or less).
    void setIndentLevel(int indentLevel);

private:
    bool openContainer(const char* tag);
    void closeContainer(const char* tag);
    void appendChild(SGObject* child);

    int m_indentLevel = 0;
    std::string m_indentString;
    std::string m_result;
};

} // namespace engine2d
