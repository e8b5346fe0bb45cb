/*
 * Implements a scene trigger: conditions that decide whether it fires, actions it performs, and
 * the event ids it is filed under. Both loaders create the parts by class name through the object
 * factory and pass them through appendPart, so JSON and CSB parts are set up alike. create makes
 * the lists that loading fills. detect and done are separate steps, and done does not consult the
 * conditions itself.
 */
#include "extension/scene/reader/TriggerObj.h"

#include "core/log/SGLog.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/scene/reader/BaseTriggerAction.h"
#include "extension/scene/reader/BaseTriggerCondition.h"
#include "extension/scene/components/create_initialized.h"
#include "extension/scene/reader/factory_ownership.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine2d::extension
{

namespace
{

// The positions in a CSB condition, action or event element: the class name (or event id),
// then the node the condition or action reads itself from.
constexpr unsigned int kCsbElementName = 0;
constexpr unsigned int kCsbElementData = 1;

const JsonHelper& json()
{
    static const JsonHelper helper;
    return helper;
}

// What a trigger part of each kind is called in the log.
template <typename Kind> const char* partName();
template <> const char* partName<BaseTriggerCondition>()
{
    return "condition";
}
template <> const char* partName<BaseTriggerAction>()
{
    return "action";
}

// The factory's object for the class name when it is of the kind asked for; the caller owns
// the one reference. A file may name any class here: anything else is logged and let go of
// by what it is, since only trigger parts come with a reference of the caller's.
template <typename Kind> Kind* createPart(unsigned int triggerId, const std::string& className)
{
    // The cast below yields null both for an unknown class and for an object of another kind; the
    // log line tells the two apart.
    SGObject* object = ObjectFactory::sharedFactory()->createByClassName(className);
    auto* part = dynamic_cast<Kind*>(object);
    if (part == nullptr)
    {
        const std::string kind = partName<Kind>();
        const std::string problem = object == nullptr ? "not found in the object factory"
                                                      : "does not make a trigger " + kind;
        SGLogError("scene trigger %u: %s class \"%s\" %s; the %s is left out", triggerId,
                    kind.c_str(), className.c_str(), problem.c_str(), kind.c_str());
        letGoOfFactoryObject(object);
    }
    return part;
}

// Reads, initialises and files one condition or action; the list keeps the only reference.
template <typename Kind, typename Load> void appendPart(SGArray* list, Kind* part, Load load)
{
    // Loading comes before init, so init can rely on the values read. The autorelease gives up the
    // creator's reference without destroying the part before the list has taken its own.
    load(part);
    part->init();
    part->autorelease();
    list->addObject(part);
}

// Creates the parts of one kind from the array under the key. An element without a class name is
// skipped silently, whereas a class that cannot be used is logged by createPart.
template <typename Kind>
void readJsonParts(unsigned int triggerId, const rapidjson::Value& entry, const char* key,
                   SGArray* list)
{
    const int count = json().getArrayCount(entry, key, 0);
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& element = json().getSubDictAt(entry, key, i);
        const char* className = json().getStringValue(element, "classname");
        Kind* part = className != nullptr ? createPart<Kind>(triggerId, className) : nullptr;
        if (part != nullptr)
        {
            appendPart(list, part, [&](Kind* p) { p->loadFromJson(element); });
        }
    }
}

template <typename Kind>
void readCsbParts(unsigned int triggerId, const CSBLoader& document, const CSBNode& member,
                  SGArray* list)
{
    for (const CSBNode& element : CSBChildren(document, member))
    {
        const CSBChildren fields(document, element);
        // Both positions are read below, so an element needs at least two fields.
        if (fields.size() <= kCsbElementData)
        {
            continue;
        }
        const std::string className = fields[kCsbElementName].getValue(document);
        Kind* part = className.empty() ? nullptr : createPart<Kind>(triggerId, className);
        if (part != nullptr)
        {
            const CSBNode& data = fields[kCsbElementData];
            appendPart(list, part, [&](Kind* p) { p->loadFromBinary(document, data); });
        }
    }
}

} // namespace

TriggerObj* TriggerObj::create()
{
    return createInitialized<TriggerObj>();
}

// The lists must exist before loading: both loaders return without reading anything when one is
// missing.
bool TriggerObj::init()
{
    m_conditions.reset(SGArray::create());
    m_actions.reset(SGArray::create());
    return m_conditions && m_actions;
}

// One fulfilled condition is enough: with results false, true, false the answer is true and the
// third is not asked. A trigger without conditions passes. A disabled one also answers true, but
// done then performs nothing.
bool TriggerObj::detect()
{
    if (!m_isEnabled || !m_conditions || m_conditions->count() == 0)
    {
        return true;
    }
    for (SGObject* object : *m_conditions)
    {
        if (static_cast<BaseTriggerCondition*>(object)->detect())
        {
            return true;
        }
    }
    return false;
}

void TriggerObj::done()
{
    if (!m_isEnabled || !m_actions)
    {
        return;
    }
    // A copy: an action may change the trigger.
    const Retained<SGArray> actions(SGArray::createWithArray(m_actions.get()));
    for (SGObject* object : *actions)
    {
        static_cast<BaseTriggerAction*>(object)->done();
    }
}

// Each part drops what it registered before its list lets go of it. The id, the events and the
// enabled flag stay, and a second call finds nothing left to do.
void TriggerObj::removeAll()
{
    if (m_conditions)
    {
        for (SGObject* object : *m_conditions)
        {
            static_cast<BaseTriggerCondition*>(object)->removeAll();
        }
        m_conditions->removeAllObjects();
    }
    if (m_actions)
    {
        for (SGObject* object : *m_actions)
        {
            static_cast<BaseTriggerAction*>(object)->removeAll();
        }
        m_actions->removeAllObjects();
    }
}

// Parts and events are appended to what the trigger already holds, so loading twice adds up
// instead of replacing.
void TriggerObj::loadFromJson(const rapidjson::Value& entry)
{
    if (!m_conditions || !m_actions)
    {
        return;
    }
    // Read first because the part readers put the id in their log lines.
    m_id = static_cast<unsigned int>(json().getIntValue(entry, "id", 0));
    readJsonParts<BaseTriggerCondition>(m_id, entry, "conditions", m_conditions.get());
    readJsonParts<BaseTriggerAction>(m_id, entry, "actions", m_actions.get());
    const int count = json().getArrayCount(entry, "events", 0);
    for (int i = 0; i < count; ++i)
    {
        addEvent(json().getIntValue(json().getSubDictAt(entry, "events", i), "id", 0));
    }
}

void TriggerObj::loadFromBinary(const CSBLoader& document, const CSBNode& node)
{
    if (!m_conditions || !m_actions)
    {
        return;
    }
    // Members are taken by name in file order. A part listed ahead of "id" is therefore logged
    // under the id the trigger held until then.
    for (const CSBNode& member : CSBChildren(document, node))
    {
        const char* name = member.getName(document);
        if (std::strcmp(name, "id") == 0)
        {
            m_id = static_cast<unsigned int>(std::atoi(member.getValue(document)));
        }
        else if (std::strcmp(name, "conditions") == 0)
        {
            readCsbParts<BaseTriggerCondition>(m_id, document, member, m_conditions.get());
        }
        else if (std::strcmp(name, "actions") == 0)
        {
            readCsbParts<BaseTriggerAction>(m_id, document, member, m_actions.get());
        }
        else if (std::strcmp(name, "events") == 0)
        {
            for (const CSBNode& event : CSBChildren(document, member))
            {
                const CSBChildren fields(document, event);
                // Only the first field is used: its text "7" gives event 7. An element without
                // fields is skipped.
                if (fields.size() > kCsbElementName)
                {
                    addEvent(std::atoi(fields[kCsbElementName].getValue(document)));
                }
            }
        }
    }
}

unsigned int TriggerObj::getId() const
{
    return m_id;
}

// Refers to the trigger's own vector, so it is valid only as long as the trigger. Repeated ids are
// kept here and filtered by TriggerMng::add.
const std::vector<int>& TriggerObj::getEvents() const
{
    return m_events;
}

bool TriggerObj::isEnabled() const
{
    return m_isEnabled;
}

// Only the flag changes; the trigger stays filed in the manager and keeps its parts, so it can be
// enabled again.
void TriggerObj::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
}

SGArray* TriggerObj::getConditions() const
{
    return m_conditions.get();
}

SGArray* TriggerObj::getActions() const
{
    return m_actions.get();
}

// Negative ids are dropped, which keeps TriggerMng's cast to unsigned from turning them into huge
// event numbers; 0 is a valid event.
void TriggerObj::addEvent(int event)
{
    if (event >= 0)
    {
        m_events.push_back(event);
    }
}

} // namespace engine2d::extension
