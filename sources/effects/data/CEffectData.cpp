/*
 * Parses an effect XML file into the description that CEffect::init later builds its nodes from.
 * The root's attributes are read first, then its child elements are walked once: "events" goes to
 * readEvents, known names become child descriptions, and other names are skipped.
 */
#include "effects/data/CEffectData.h"

#include "effects/xml/CXmlReader.h"

#include <string>

namespace qkfx
{

namespace
{

constexpr int32_t kFrameEventType = 3;

// Makes the child description an element name stands for; null for other names.
CChildEffectData* makeChildData(const std::string& name)
{
    if (name == "picani")
    {
        return new CPicEffectData();
    }
    if (name == "effect")
    {
        return new CPuppetData();
    }
    if (name == "sound")
    {
        return new CAudioData();
    }
    return nullptr;
}

} // namespace

bool CEffectData::load(const char* fileName)
{
    if (fileName == nullptr)
    {
        return false;
    }
    // "//a/b.xml" is read as "a/b.xml".
    while (*fileName == '/')
    {
        ++fileName;
    }
    QKXML::CXmlReader reader;
    reader.load(fileName);
    QKXML::CXmlNode root;
    if (!reader.getRoot(root))
    {
        return false;
    }
    loadRoot(root);
    return true;
}

void CEffectData::loadRoot(const QKXML::CXmlNode& root)
{
    // The fallbacks matter to CEffect::play: loop -1 repeats until stopped, and frames 0 makes
    // play return without starting.
    m_loop = root.getInt("loop", -1);
    m_divide = root.getInt("divide", 0);
    m_frames = root.getInt("frames", 0);
    m_children.clear();
    std::vector<QKXML::CXmlNode> elements;
    root.getChildren(elements);
    std::string name;
    for (const QKXML::CXmlNode& element : elements)
    {
        element.getName(name);
        if (name == "events")
        {
            readEvents(element);
            continue;
        }
        CChildEffectData* child = makeChildData(name);
        if (child != nullptr)
        {
            child->LoadData(element);
            // The pointer takes over the reference that came from new, so no release follows.
            m_children.push_back(engine2d::Retained<CChildEffectData>::adopt(child));
        }
    }
}

void CEffectData::readEvents(const QKXML::CXmlNode& events)
{
    std::vector<QKXML::CXmlNode> children;
    events.getChildren(children);
    for (const QKXML::CXmlNode& event : children)
    {
        // If several events have this type, the last one in the file wins; the others leave no
        // trace.
        if (event.getInt("type", -1) == kFrameEventType)
        {
            m_eventFrame = event.getInt("frame", -1);
            m_eventData = event.getInt("data", -1);
        }
    }
}

} // namespace qkfx
