#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"

#include <rapidjson/document.h>

#include <vector>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// One trigger of a scene built natively: its id, the event ids it listens to, and the
// conditions and actions created by the class names the scene gives.
class TriggerObj : public SGObject
{
public:
    // Autoreleased; null when init fails.
    static TriggerObj* create();

    virtual bool init();
    // True when disabled or without conditions; else whether any condition holds (the later
    // ones are not asked once one does).
    virtual bool detect();
    // Runs every action in order while enabled.
    virtual void done();
    // Every condition's and action's removeAll, then both lists emptied.
    virtual void removeAll();
    // Id, conditions, actions and event ids (those of 0 or more) from a JSON trigger;
    // elements without a class name are skipped, and those of a class the factory does not
    // know or that makes no part of their kind are skipped with a log line.
    virtual void loadFromJson(const rapidjson::Value& entry);
    // The same from a CSB trigger, whose members are known by name.
    virtual void loadFromBinary(const CSBLoader& document, const CSBNode& node);

    unsigned int getId() const;
    const std::vector<int>& getEvents() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Null before init.
    SGArray* getConditions() const;
    SGArray* getActions() const;

private:
    void addEvent(int event);

    Retained<SGArray> m_conditions;
    Retained<SGArray> m_actions;
    unsigned int m_id = ~0u;
    bool m_isEnabled = true;
    std::vector<int> m_events;
};

} // namespace engine2d::extension
