#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"

#include <rapidjson/document.h>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;
class TriggerObj;

// Receives the triggers of every scene read. While a script engine is registered the whole
// trigger list goes to the scripts once per scene, as compact JSON text of configuration kind 1
// handed to the script configuration sink, and nothing is built here; without one, native
// triggers are filed by event id and by trigger id. Tables fill up over several scenes until
// the manager is destroyed. Main thread only.
class TriggerMng
{
public:
    // Hands a configuration text of a kind to the scripts. The script side installs it, so
    // this layer needs no script host.
    using ScriptConfigSink = bool (*)(int kind, const char* text);
    // Null removes it; trigger lists then reach no script, with a log line.
    static void setScriptConfigSink(ScriptConfigSink sink);

    // Created on first use; destroyInstance deletes it (the next getInstance makes a new one).
    static TriggerMng* getInstance();
    static void destroyInstance();

    ~TriggerMng();

    // The document's "Triggers" array.
    void parse(const rapidjson::Value& document);
    // Member 13 of the scene's root object; a root with fewer members has no triggers.
    void parseBinary(const CSBLoader& document, const CSBNode& root);

    // Files the trigger under the event, once per list; true.
    bool add(unsigned int event, TriggerObj* trigger);
    // Empties the event table, each trigger dropping its conditions and actions first.
    void removeAll();

    // The triggers filed under the event, or null.
    SGArray* getTriggers(unsigned int event) const;
    // The last trigger read with the id, or null.
    TriggerObj* getTriggerObj(unsigned int id) const;

private:
    TriggerMng();

    void file(TriggerObj* trigger);

    Retained<SGDictionary> m_eventTriggers;
    Retained<SGDictionary> m_triggerObjects;
};

} // namespace engine2d::extension
