/*
 * Wraps a rapidxml node pointer, which it does not own, together with a copy of the node's
 * attributes. Names and children are read through the pointer, attribute values from the copied
 * map. Each constructor allocates Data and the declared copy operations rule out implicit moves,
 * so m_data is never null and only the node needs checking.
 */
#include "effects/xml/CXmlNode.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdlib>

namespace QKXML
{

CXmlNode::Data::Data(rapidxml::xml_node<char>* xmlNode) : node(xmlNode)
{
    parseAttr();
}

void CXmlNode::Data::parseAttr()
{
    attributes.clear();
    if (node == nullptr)
    {
        return;
    }
    for (auto* attribute = node->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        // The sizes are passed so that the copy does not rely on terminators in the parser's
        // buffer.
        attributes.emplace(std::string(attribute->name(), attribute->name_size()),
                           std::string(attribute->value(), attribute->value_size()));
    }
}

CXmlNode::CXmlNode() : m_data(std::make_unique<Data>(nullptr))
{
}

CXmlNode::CXmlNode(rapidxml::xml_node<char>* node) : m_data(std::make_unique<Data>(node))
{
}

// The attribute map is duplicated, but both handles point to the same node.
CXmlNode::CXmlNode(const CXmlNode& other) : m_data(std::make_unique<Data>(*other.m_data))
{
}

CXmlNode& CXmlNode::operator=(const CXmlNode& other)
{
    if (this != &other)
    {
        m_data = std::make_unique<Data>(*other.m_data);
    }
    return *this;
}

CXmlNode::~CXmlNode() = default;

void CXmlNode::getName(std::string& name) const
{
    name.clear();
    if (m_data->node != nullptr)
    {
        name.assign(m_data->node->name(), m_data->node->name_size());
    }
}

void CXmlNode::getChildren(std::vector<CXmlNode>& children) const
{
    children.clear();
    if (m_data->node == nullptr)
    {
        return;
    }
    for (auto* child = m_data->node->first_node(); child != nullptr; child = child->next_sibling())
    {
        children.emplace_back(child);
    }
}

// The returned pointer leads into this handle's map and dies when the handle is assigned to or
// destroyed.
const std::string* CXmlNode::find(const char* name) const
{
    const auto found = m_data->attributes.find(name);
    return found == m_data->attributes.end() ? nullptr : &found->second;
}

bool CXmlNode::getString(const char* name, std::string& value) const
{
    const std::string* found = find(name);
    if (found == nullptr)
    {
        return false;
    }
    value = *found;
    return true;
}

// The default serves only a missing attribute: "12px" gives 12, and text without a leading number
// gives 0.
int32_t CXmlNode::getInt(const char* name, int32_t defaultValue) const
{
    const std::string* found = find(name);
    return found == nullptr ? defaultValue : std::atoi(found->c_str());
}

uint32_t CXmlNode::getUInt(const char* name, uint32_t defaultValue) const
{
    const std::string* found = find(name);
    // strtoul accepts a minus sign and wraps, so "-1" becomes 4294967295.
    return found == nullptr ? defaultValue
                            : static_cast<uint32_t>(std::strtoul(found->c_str(), nullptr, 10));
}

float CXmlNode::getFloat(const char* name, float defaultValue) const
{
    const std::string* found = find(name);
    return found == nullptr ? defaultValue : static_cast<float>(std::atof(found->c_str()));
}

} // namespace QKXML
