// The binding side of SGBReader: named nodes and custom properties handed to their assigners,
// and the outlets and callbacks a script-controlled document collects for scripts.
#include "extension/sgb/reader/SGBReader.h"

#include "core/base/SGInteger.h"
#include "core/base/SGString.h"

namespace engine2d::extension
{

// A script-controlled document only collects name and node; otherwise the node is assigned at once
// to the document root or the owner.
void SGBReader::bindMember(SGNode* node, uint32_t assignmentType, const std::string& name)
{
    const auto type = static_cast<sgb::TargetType>(assignmentType);
    if (m_isScriptControlled)
    {
        if (type == sgb::TargetType::kDocumentRoot)
        {
            m_animationManager->addDocumentOutletName(name);
            m_animationManager->addDocumentOutletNode(node);
        }
        else
        {
            // Any type other than kDocumentRoot lands here. Name and node are added together, so
            // index i in one list belongs to index i in the other.
            m_ownerOutletNames.push_back(name);
            m_ownerOutletNodes->addObject(node);
        }
        return;
    }
    SGObject* target = nullptr;
    if (type == sgb::TargetType::kDocumentRoot)
    {
        // The manager must know its root node by now; without one the binding is dropped silently
        // below.
        target = m_animationManager->getRootNode();
    }
    else if (type == sgb::TargetType::kOwner)
    {
        target = m_owner.get();
    }
    // Also the way out when the load was given no owner, or when the type is neither of the two.
    if (target == nullptr)
    {
        return;
    }
    // The target itself is asked first, and the reader's assigner only if the target is no
    // assigner or declines the name. What that second one answers is ignored: an unbound name does
    // not fail the load.
    auto* assigner = dynamic_cast<SGBMemberVariableAssigner*>(target);
    if (assigner != nullptr && assigner->assignMemberVariable(target, name.c_str(), node))
    {
        return;
    }
    if (m_assigner != nullptr)
    {
        m_assigner->assignMemberVariable(target, name.c_str(), node);
    }
}

void SGBReader::offerCustomProperties(SGNode* node, SGNodeLoader* loader)
{
    SGDictionary* properties = loader->getCustomProperties();
    auto* assigner = dynamic_cast<SGBMemberVariableAssigner*>(node);
    // Unlike in bindMember, the reader's assigner is no substitute for a node that is no assigner:
    // it sees only the properties such a node has declined.
    if (properties->count() == 0 || m_isScriptControlled || assigner == nullptr)
    {
        return;
    }
    for (const SGDictElement& element : *properties)
    {
        // The unchecked cast relies on the loader keeping nothing but SGBValue objects in this
        // table.
        auto* value = static_cast<SGBValue*>(element.getObject());
        const char* name = element.getStrKey();
        if (!assigner->assignCustomProperty(node, name, value) && m_assigner != nullptr)
        {
            m_assigner->assignCustomProperty(node, name, value);
        }
    }
}

void SGBReader::carryScriptCollections(SGBReader& child)
{
    // Names and nodes go together; the control events of callbacks stay behind.
    if (!child.m_ownerCallbackNames.empty() && child.m_ownerCallbackNodes->count() > 0)
    {
        m_ownerCallbackNames.insert(m_ownerCallbackNames.end(), child.m_ownerCallbackNames.begin(),
                                    child.m_ownerCallbackNames.end());
        m_ownerCallbackNodes->addObjectsFromArray(child.m_ownerCallbackNodes.get());
    }
    // The child's entries go after those already here: outlets a, b here and c in the child give
    // a, b, c in both lists, so names and nodes still match by index.
    if (!child.m_ownerOutletNames.empty() && child.m_ownerOutletNodes->count() > 0)
    {
        m_ownerOutletNames.insert(m_ownerOutletNames.end(), child.m_ownerOutletNames.begin(),
                                  child.m_ownerOutletNames.end());
        m_ownerOutletNodes->addObjectsFromArray(child.m_ownerOutletNodes.get());
    }
}

// The three lists grow together, one entry each per callback. The events are wrapped in an
// SGInteger because an SGArray holds objects.
void SGBReader::addOwnerCallback(const std::string& name, SGNode* node, int controlEvents)
{
    m_ownerCallbackNames.push_back(name);
    m_ownerCallbackNodes->addObject(node);
    m_ownerCallbackControlEvents->addObject(SGInteger::create(controlEvents));
}

// These stay with this document's own manager; carryScriptCollections does not move them to a
// parent.
void SGBReader::addDocumentCallback(const std::string& name, SGNode* node, int controlEvents)
{
    m_animationManager->addDocumentCallbackName(name);
    m_animationManager->addDocumentCallbackNode(node);
    m_animationManager->addDocumentCallbackControlEvents(controlEvents);
}

namespace
{

// Builds a fresh copy on each call, so changing the result does not touch the reader's names. No
// names give an empty array, not null.
SGArray* makeNameArray(const std::vector<std::string>& names)
{
    SGArray* array = SGArray::create();
    for (const std::string& name : names)
    {
        array->addObject(SGString::create(name));
    }
    return array;
}

} // namespace

SGArray* SGBReader::getOwnerOutletNames() const
{
    return makeNameArray(m_ownerOutletNames);
}

// This is the live list, not a copy: adding or removing a node here would break its match by index
// with the outlet names.
SGArray* SGBReader::getOwnerOutletNodes() const
{
    return m_ownerOutletNodes.get();
}

SGArray* SGBReader::getOwnerCallbackNames() const
{
    return makeNameArray(m_ownerCallbackNames);
}

SGArray* SGBReader::getOwnerCallbackNodes() const
{
    return m_ownerCallbackNodes.get();
}

SGArray* SGBReader::getOwnerCallbackControlEvents() const
{
    return m_ownerCallbackControlEvents.get();
}

SGArray* SGBReader::getNodesWithAnimationManagers() const
{
    return m_nodesWithAnimationManagers.get();
}

SGArray* SGBReader::getAnimationManagersForNodes() const
{
    return m_animationManagersForNodes.get();
}

} // namespace engine2d::extension
