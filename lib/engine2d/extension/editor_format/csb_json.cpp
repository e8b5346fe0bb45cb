#include "extension/editor_format/csb_json.h"

#include "extension/editor_format/json_document.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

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

    // The loader has checked the tree's depth, so the recursion stays bounded. m_path is the
    // JSON pointer of the value being copied, grown and cut back around each child, so that a
    // long key near the root costs its length once rather than once for every value below it.
    bool copy(const CSBNode& node, rapidjson::Value& out)
    {
        switch (node.getType(m_loader))
        {
        case CSBNode::kObject:
            out.SetObject();
            for (const CSBNode& member : CSBChildren(m_loader, node))
            {
                const char* key = member.getName(m_loader);
                rapidjson::Value value;
                if (!copyChild(member, key, value))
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
                if (!copyChild(elements[i], std::to_string(i), value))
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
            return number(node.getValue(m_loader), out);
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
    bool copyChild(const CSBNode& child, const std::string& step, rapidjson::Value& out)
    {
        const size_t length = m_path.size();
        m_path += '/';
        m_path += step;
        const bool isCopied = copy(child, out);
        if (isCopied)
        {
            m_path.resize(length);
        }
        return isCopied;
    }

    // A number text may hold anything. Only one that starts as a JSON number is parsed as
    // JSON, so that a text of a million brackets is not parsed as a million nested arrays;
    // the rest read as the binary readers read them, with atof.
    bool number(const char* text, rapidjson::Value& out)
    {
        rapidjson::Document parsed;
        const bool isJsonNumberStart = text[0] == '-' || (text[0] >= '0' && text[0] <= '9');
        if (isJsonNumberStart && parseJsonDocument(parsed, text, std::strlen(text)) &&
            parsed.IsNumber())
        {
            out.CopyFrom(parsed, m_allocator);
            return true;
        }
        const double value = std::atof(text);
        if (!std::isfinite(value))
        {
            m_failure = "the number text \"" + std::string(text) + "\" at " + (m_path.empty() ? "/" : m_path) +
                        " reads as no finite number";
            return false;
        }
        out.SetDouble(value);
        return true;
    }

    const CSBLoader& m_loader;
    Allocator& m_allocator;
    std::string m_path;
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
    if (!tree.copy(*root, copied))
    {
        failure = tree.failure();
        return false;
    }
    static_cast<rapidjson::Value&>(out).Swap(copied);
    return true;
}

} // namespace engine2d::extension
