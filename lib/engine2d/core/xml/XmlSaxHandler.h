#pragma once

#include <tinyxml2.h>

namespace engine2d
{

class SGSAXParser;

// Walks a parsed document and sends element starts, element ends and text to the parser's
// delegator. Declarations, comments and unknown nodes are skipped.
class XmlSaxHandler : public tinyxml2::XMLVisitor
{
public:
    explicit XmlSaxHandler(SGSAXParser* parser);

    bool VisitEnter(const tinyxml2::XMLElement& element,
                    const tinyxml2::XMLAttribute* firstAttribute) override;
    bool VisitExit(const tinyxml2::XMLElement& element) override;
    bool Visit(const tinyxml2::XMLText& text) override;

private:
    SGSAXParser* m_parser;
};

} // namespace engine2d
