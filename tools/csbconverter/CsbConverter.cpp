/*
 * Converts Studio documents between JSON text and the binary container, and refuses a binary form
 * that does not read back equal. toBinary parses the text, checks depth and kind, lays the tree
 * out in the form the kind needs, writes and stamps it, then loads the result again and compares
 * the two trees. toJson loads the container, strips a scene's padding and prints the tree. The
 * compression flag is the only state kept between calls, and both methods hand out their result
 * only at the very end.
 */
#include "csbconverter/CsbConverter.h"

#include "csbconverter/csb_layouts.h"
#include "csbconverter/studio_kind.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/csb_json.h"
#include "extension/editor_format/json_document.h"

#include <rapidjson/pointer.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace csbconverter
{

namespace
{

using engine2d::extension::CSBLoader;

// Written into the header's reserved bytes: scene readers refuse a file whose first byte is 0.
constexpr char kStamp[] = "game_client_csb";

// One-line JSON for the failure messages, where the indented form of toJson would not fit.
std::string compactText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Both values must be numbers. If either is stored as a double they are compared as doubles, so 1
// equals 1.0; two integers are compared exactly, which keeps large 64-bit values apart that would
// round to the same double.
bool isSameNumber(const rapidjson::Value& a, const rapidjson::Value& b)
{
    if (a.IsDouble() || b.IsDouble())
    {
        return a.GetDouble() == b.GetDouble();
    }
    return a == b;
}

// Finds the first value that differs between the two trees; members are compared in order,
// as the binary readers walk them. The JSON pointer is grown and cut back around each child,
// so a long key costs its length once, not once for every value below it.
class Difference
{
public:
    // True when the trees differ; path() is then the JSON pointer of the first difference.
    bool find(const rapidjson::Value& written, const rapidjson::Value& read)
    {
        if (written.IsNumber() && read.IsNumber())
        {
            return !isSameNumber(written, read);
        }
        // RapidJSON has separate types for true and false, so two differing booleans already end
        // here.
        if (written.GetType() != read.GetType())
        {
            return true;
        }
        if (written.IsObject())
        {
            // With equal counts the loop below can step both iterators together and test only the
            // first for its end.
            if (written.MemberCount() != read.MemberCount())
            {
                return true;
            }
            for (auto a = written.MemberBegin(), b = read.MemberBegin();
                 a != written.MemberEnd(); ++a, ++b)
            {
                const size_t length = m_path.size();
                m_path += '/';
                m_path.append(a->name.GetString(), a->name.GetStringLength());
                // On a difference the path is left as it stands, since it is the answer. A name
                // that differs at the same position counts as well, and the path then carries the
                // written tree's name. Because the path is not cleared at the start, each
                // comparison needs a fresh object.
                if (a->name != b->name || find(a->value, b->value))
                {
                    return true;
                }
                m_path.resize(length);
            }
            return false;
        }
        if (written.IsArray())
        {
            if (written.Size() != read.Size())
            {
                return true;
            }
            for (rapidjson::SizeType i = 0; i < written.Size(); ++i)
            {
                const size_t length = m_path.size();
                // An element adds its index, so the second entry of a list "a" is at /a/1.
                m_path += '/' + std::to_string(i);
                if (find(written[i], read[i]))
                {
                    return true;
                }
                m_path.resize(length);
            }
            return false;
        }
        return written != read;
    }

    // An empty path means that the roots themselves differ; it is shown as "/", which at() turns
    // back into the root.
    std::string path() const
    {
        return m_path.empty() ? "/" : m_path;
    }

private:
    std::string m_path;
};

// Returns a reference into `root`, or to a shared null value when nothing is found there, so a
// member absent from one tree appears as null in the message.
const rapidjson::Value& at(const rapidjson::Value& root, const std::string& path)
{
    const rapidjson::Pointer pointer(path == "/" ? "" : path.c_str());
    const rapidjson::Value* found = pointer.Get(root);
    static const rapidjson::Value missing;
    return found != nullptr ? *found : missing;
}

} // namespace

// Affects later toBinary calls; toJson does not consult it.
void CsbConverter::setCompress(bool isCompressed)
{
    m_isCompressed = isCompressed;
}

// `bytes` is assigned only after the check has passed, so a refused document leaves the caller's
// buffer as it was.
bool CsbConverter::toBinary(const std::string& json, std::vector<uint8_t>& bytes,
                            std::string& failure) const
{
    rapidjson::Document document;
    if (!engine2d::extension::parseJsonDocument(document, json.data(), json.size()))
    {
        failure = engine2d::extension::describeJsonParseError(document);
        return false;
    }
    // The laying out and the check below walk the tree recursively; the readers take no
    // deeper tree either.
    if (engine2d::extension::jsonNestingLevels(document, CSBLoader::kMaxDepth) >
        CSBLoader::kMaxDepth)
    {
        failure = "the JSON nests deeper than " + std::to_string(CSBLoader::kMaxDepth) +
                  " levels, the most the binary readers take";
        return false;
    }
    StudioKind kind = StudioKind::kUi;
    if (!findStudioKind(document, kind))
    {
        failure = "the JSON holds no Studio UI, scene or armature document: its root has none "
                  "of the members widgetTree, armature_data, animation_data, texture_data, "
                  "classname, gameobjects, components";
        return false;
    }
    // The layout goes into a second document, so the parsed one stays unchanged. Of the three
    // layouts only the UI one can refuse its input.
    rapidjson::Document laidOut;
    switch (kind)
    {
    case StudioKind::kUi:
        if (!layOutUiForCsb(document, laidOut, failure))
        {
            return false;
        }
        break;
    case StudioKind::kScene:
        layoutCsbScene(document, laidOut);
        break;
    case StudioKind::kArmature:
        layOutArmatureForCsb(document, laidOut);
        break;
    }
    engine2d::extension::CsbOptions options;
    options.compress = m_isCompressed;
    std::vector<uint8_t> written = engine2d::extension::writeCsb(laidOut, options, &failure);
    // An empty result is writeCsb's sign of failure; the reason was passed out through the
    // pointer.
    if (written.empty())
    {
        return false;
    }
    // Stamped before the read-back, so the check covers the very bytes that are handed out.
    engine2d::extension::stampCsbHeader(written, kStamp);
    // Read back with the engine's loader: whatever does not come back the same is refused.
    std::vector<uint8_t> copy = written;
    // The loader works on `copy`, so nothing it does to its buffer can reach `written`. `copy` is
    // declared first and therefore outlives the loader.
    CSBLoader loader;
    rapidjson::Document readBack;
    if (!loader.parse(copy.data(), copy.size()))
    {
        failure = "the binary form does not read back: " + loader.getFailure();
        return false;
    }
    if (!engine2d::extension::csbToJson(loader, readBack, failure))
    {
        return false;
    }
    Difference difference;
    // The comparison is with the laid out tree, not the parsed one, because a layout may reorder
    // members or add defaults, as the armature layout does.
    if (difference.find(laidOut, readBack))
    {
        const std::string path = difference.path();
        failure = std::string("the binary form cannot hold the ") + studioKindName(kind) +
                  " document's value at " + path + ": " + compactText(at(laidOut, path)) +
                  " reads back as " + compactText(at(readBack, path));
        return false;
    }
    bytes = std::move(written);
    return true;
}

// `bytes` is taken by value, which gives the loader a buffer of its own that lives until the
// function returns.
bool CsbConverter::toJson(std::vector<uint8_t> bytes, std::string& json, std::string& failure) const
{
    CSBLoader loader;
    if (!loader.parse(bytes.data(), bytes.size()))
    {
        failure = "damaged binary container: " + loader.getFailure();
        return false;
    }
    rapidjson::Document document;
    if (!engine2d::extension::csbToJson(loader, document, failure))
    {
        return false;
    }
    StudioKind kind = StudioKind::kUi;
    // Only a scene has padding to remove. A tree of no known kind is not refused here, unlike in
    // toBinary, but printed as it was read.
    if (findStudioKind(document, kind) && kind == StudioKind::kScene)
    {
        removeScenePadding(document);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    document.Accept(writer);
    json.assign(buffer.GetString(), buffer.GetSize());
    // The writer does not end its text with a line break, so one is added.
    json += '\n';
    return true;
}

} // namespace csbconverter
