#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rapidxml
{
template <class Ch> class xml_node;
}

namespace QKXML
{

// A read-only handle on one element of a loaded document, with the element's attributes
// copied into a sorted map. Every read takes a default, so a missing attribute is no error.
// Valid only while the reader that made it lives and has not loaded another file.
class CXmlNode
{
public:
    struct Data
    {
        explicit Data(rapidxml::xml_node<char>* xmlNode);
        // Refills the map from the node's attributes; the first of a repeated name wins.
        void parseAttr();

        rapidxml::xml_node<char>* node;
        std::map<std::string, std::string> attributes;
    };

    CXmlNode();
    explicit CXmlNode(rapidxml::xml_node<char>* node);
    CXmlNode(const CXmlNode& other);
    CXmlNode& operator=(const CXmlNode& other);
    ~CXmlNode();

    // The element name; empty for an empty handle or a text node.
    void getName(std::string& name) const;
    // Every child node in document order; text children come as nameless nodes.
    void getChildren(std::vector<CXmlNode>& children) const;
    // False, leaving value untouched, when the attribute is missing.
    bool getString(const char* name, std::string& value) const;
    int32_t getInt(const char* name, int32_t defaultValue) const;
    uint32_t getUInt(const char* name, uint32_t defaultValue) const;
    float getFloat(const char* name, float defaultValue) const;

private:
    const std::string* find(const char* name) const;

    std::unique_ptr<Data> m_data;
};

} // namespace QKXML
