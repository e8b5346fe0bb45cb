/*
 * Takes the trigger list of a scene and sends it one of two ways, chosen anew for each scene by
 * whether a script engine is registered. With one, the list becomes JSON text for the sink;
 * without one, a TriggerObj is made per entry, loaded, and filed by event and by id. The sink is
 * static and so outlives any single manager.
 */
#include "extension/scene/reader/TriggerMng.h"

#include "core/base/SGScriptEngineHolder.h"
#include "core/log/SGLog.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/scene/reader/TriggerObj.h"
#include "extension/scene/reader/compact_json.h"
#include "extension/scene/reader/trigger_json.h"

namespace engine2d::extension
{

namespace
{

// The configuration kind of a scene's trigger list when it goes to the scripts.
constexpr int kTriggerConfigKind = 1;
// The trigger list's position in a CSB scene's root object.
constexpr unsigned int kCsbTriggers = 13;

TriggerMng* g_instance = nullptr;
TriggerMng::ScriptConfigSink g_scriptConfigSink = nullptr;

bool hasScriptEngine()
{
    return SGScriptEngineHolder::sharedHolder()->getScriptEngine() != nullptr;
}

void handToScripts(const rapidjson::Value& triggers)
{
    if (g_scriptConfigSink == nullptr)
    {
        SGLogError("scene triggers: no script configuration sink; the scripts do not get the "
                    "scene's triggers");
        return;
    }
    // Empty text signals that writing failed, so it is not passed on.
    const std::string text = writeCompactJson(triggers);
    if (text.empty())
    {
        SGLogError("scene triggers: the trigger list holds a number JSON cannot write; the "
                    "scripts do not get it");
        return;
    }
    g_scriptConfigSink(kTriggerConfigKind, text.c_str());
}

} // namespace

TriggerMng* TriggerMng::getInstance()
{
    if (g_instance == nullptr)
    {
        g_instance = new TriggerMng();
    }
    return g_instance;
}

void TriggerMng::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void TriggerMng::setScriptConfigSink(ScriptConfigSink sink)
{
    g_scriptConfigSink = sink;
}

// The id table exists from the start, so getTriggerObj needs no null check; the event table is
// first made by add, and its users must test for it.
TriggerMng::TriggerMng() : m_triggerObjects(SGDictionary::create())
{
}

TriggerMng::~TriggerMng()
{
    removeAll();
}

void TriggerMng::parse(const rapidjson::Value& document)
{
    static const JsonHelper json;
    const rapidjson::Value& triggers = json.getSubDict(document, "Triggers");
    const int count = json.getArrayCount(document, "Triggers", 0);
    if (hasScriptEngine())
    {
        if (count >= 1)
        {
            handToScripts(triggers);
        }
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        TriggerObj* trigger = TriggerObj::create();
        if (trigger != nullptr)
        {
            // Loading has to precede filing, because file takes the event list and the id from the
            // trigger.
            trigger->loadFromJson(json.getItemAt(triggers, i));
            file(trigger);
        }
    }
}

void TriggerMng::parseBinary(const CSBLoader& document, const CSBNode& root)
{
    const CSBChildren members(document, root);
    if (members.size() <= kCsbTriggers)
    {
        return;
    }
    const CSBNode& list = members[kCsbTriggers];
    if (hasScriptEngine())
    {
        if (CSBChildren(document, list).size() >= 1)
        {
            // Converted to JSON first, so that scripts receive the same kind of text from both
            // scene forms.
            rapidjson::Document triggers;
            convertCsbTriggers(document, list, triggers);
            handToScripts(triggers);
        }
        return;
    }
    for (const CSBNode& element : CSBChildren(document, list))
    {
        TriggerObj* trigger = TriggerObj::create();
        if (trigger != nullptr)
        {
            trigger->loadFromBinary(document, element);
            file(trigger);
        }
    }
}

bool TriggerMng::add(unsigned int event, TriggerObj* trigger)
{
    if (trigger == nullptr)
    {
        return true;
    }
    if (!m_eventTriggers)
    {
        m_eventTriggers.reset(SGDictionary::create());
    }
    // getTriggers casts the same way, so even an event above the int range is found again under
    // its key.
    const int key = static_cast<int>(event);
    auto* list = dynamic_cast<SGArray*>(m_eventTriggers->objectForKey(key));
    if (list == nullptr)
    {
        list = SGArray::create();
        m_eventTriggers->setObject(list, key);
    }
    // A trigger whose events are 3 and 3 would otherwise be listed twice under event 3.
    if (!list->containsObject(trigger))
    {
        list->addObject(trigger);
    }
    return true;
}

// A trigger filed under several events is cleared once per list; the repeats find its lists
// already empty. The id table is not touched, so getTriggerObj still returns these triggers.
void TriggerMng::removeAll()
{
    if (!m_eventTriggers)
    {
        return;
    }
    for (const SGDictElement& element : *m_eventTriggers)
    {
        if (auto* list = dynamic_cast<SGArray*>(element.getObject()))
        {
            for (SGObject* trigger : *list)
            {
                static_cast<TriggerObj*>(trigger)->removeAll();
            }
        }
    }
    m_eventTriggers->removeAllObjects();
}

SGArray* TriggerMng::getTriggers(unsigned int event) const
{
    if (!m_eventTriggers)
    {
        return nullptr;
    }
    return dynamic_cast<SGArray*>(m_eventTriggers->objectForKey(static_cast<int>(event)));
}

TriggerObj* TriggerMng::getTriggerObj(unsigned int id) const
{
    return dynamic_cast<TriggerObj*>(m_triggerObjects->objectForKey(static_cast<int>(id)));
}

void TriggerMng::file(TriggerObj* trigger)
{
    for (int event : trigger->getEvents())
    {
        add(static_cast<unsigned int>(event), trigger);
    }
    // A later trigger with the same id replaces the earlier one in this table, while the event
    // lists keep both.
    m_triggerObjects->setObject(trigger, static_cast<int>(trigger->getId()));
}

} // namespace engine2d::extension
