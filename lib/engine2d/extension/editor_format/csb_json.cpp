#include "extension/editor_format/csb_json.h"

#include <cmath>
#include <cstdlib>

namespace engine2d::extension
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

class TreeCopy
{
public:
    TreeCopy(const CSBLoader& loader, Allocator& allocator)
        : m_loader(loader), m_allocator(allocator)
    {
    }

    // The loader has checked the tree's depth, so the recursion stays bounded.
    bool copy(const CSBNode& node, const std::string& path, rapidjson::Value& out)
    {
        const std::string prefix = path == "/" ? "/" : path + "/";
        switch (node.getType(m_loader))
        {
        case CSBNode::kObject:
            out.SetObject();
            for (const CSBNode& member : CSBChildren(m_loader, node))
            {
                const char* key = member.getName(m_loader);
                rapidjson::Value value;
                if (!copy(member, prefix + key, value))
                {
                    return false;
                }
                out.AddMember(rapidjson::Value(key, m_allocator), value, m_allocator);
            }
            return true;
        case CSBNode::kArray:
        {
            out.SetArray();
            const CSBChildren elements(m_loader, node);
            for (unsigned int i = 0; i < elements.size(); ++i)
            {
                rapidjson::Value value;
                if (!copy(elements[i], prefix + std::to_string(i), value))
                {
                    return false;
                }
                out.PushBack(value, m_allocator);
            }
            return true;
        }
        case CSBNode::kFalse:
        case CSBNode::kTrue:
            out.SetBool(node.getType(m_loader) == CSBNode::kTrue);
            return true;
        case CSBNode::kString:
            out.SetString(node.getValue(m_loader), m_allocator);
            return true;
        case CSBNode::kNumber:
            return number(node.getValue(m_loader), path, out);
        default:
            out.SetNull();
            return true;
        }
    }

    const std::string& failure() const
    {
        return m_failure;
    }

private:
    bool number(const char* text, const std::string& path, rapidjson::Value& out)
    {
        rapidjson::Document parsed;
        parsed.Parse(text);
        if (!parsed.HasParseError() && parsed.IsNumber())
        {
            out.CopyFrom(parsed, m_allocator);
            return true;
        }
        const double value = std::atof(text);
        if (!std::isfinite(value))
        {
            m_failure = "the number text \"" + std::string(text) + "\" at " + path +
                        " reads as no finite number";
            return false;
        }
        out.SetDouble(value);
        return true;
    }

    const CSBLoader& m_loader;
    Allocator& m_allocator;
    std::string m_failure;
};

} // namespace

bool csbToJson(const CSBLoader& loader, rapidjson::Document& out, std::string& failure)
{
    out.SetNull();
    const CSBNode* root = loader.getRootNode();
    if (root == nullptr)
    {
        failure = "no file is attached";
        return false;
    }
    TreeCopy tree(loader, out.GetAllocator());
    rapidjson::Value copied;
    if (!tree.copy(*root, "/", copied))
    {
        failure = tree.failure();
        return false;
    }
    static_cast<rapidjson::Value&>(out).Swap(copied);
    return true;
}

} // namespace engine2d::extension
