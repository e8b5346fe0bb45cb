/*
 * Plays one named UI animation as a group of action nodes, each driving one widget. Reading sets
 * the name, loop flag and unit time, then builds the nodes and hands each the unit time, which
 * makes it build its spawn. play resets the widgets to time zero, starts all nodes and schedules a
 * check that waits until every node is done. The check then either plays again or ends the run,
 * while stop ends it early.
 */
#include "extension/uiaction/ActionObject.h"

#include "core/base/SGArray.h"
#include "core/director_services/DirectorServices.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/uiaction/ActionNode.h"

#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

// Null when there are no director services; the scheduling code below copes with that.
SGScheduler* directorScheduler()
{
    DirectorServices* services = DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

} // namespace

// The scheduler is looked up once, here, so an object made before the services exist never gets
// one.
ActionObject::ActionObject() : m_actionNodes(SGArray::create()), m_scheduler(directorScheduler())
{
}

ActionObject::~ActionObject() = default;

void ActionObject::setName(const char* name)
{
    // Null becomes an empty name, so getName can be passed to strcmp as it is.
    m_name = name != nullptr ? name : "";
}

const char* ActionObject::getName() const
{
    return m_name.c_str();
}

void ActionObject::setLoop(bool loop)
{
    m_isLoop = loop;
}

bool ActionObject::getLoop() const
{
    return m_isLoop;
}

void ActionObject::setUnitTime(float unitTime)
{
    m_unitTime = unitTime;
    // Each node rebuilds its spawn for the new time. A run already in progress keeps its old speed
    // until the next play.
    for (SGObject* node : *m_actionNodes)
    {
        static_cast<ActionNode*>(node)->setUnitTime(unitTime);
    }
}

float ActionObject::getUnitTime() const
{
    return m_unitTime;
}

void ActionObject::setCurrentTime(float time)
{
    m_currentTime = time;
}

float ActionObject::getCurrentTime() const
{
    return m_currentTime;
}

bool ActionObject::isPlaying() const
{
    return m_isPlaying;
}

bool ActionObject::isPaused() const
{
    return m_isPaused;
}

void ActionObject::addActionNode(ActionNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    m_actionNodes->addObject(node);
    // This also builds the node's spawn, so its frames and widget should be set before it is
    // added; otherwise playAction finds nothing to run.
    node->setUnitTime(m_unitTime);
}

void ActionObject::removeActionNode(ActionNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    m_actionNodes->removeObject(node);
}

SGArray* ActionObject::getActionNodes() const
{
    return m_actionNodes.get();
}

void ActionObject::initWithDictionary(const rapidjson::Value& action, SGObject* root)
{
    JsonHelper json;
    setName(json.getStringValue(action, "name", ""));
    setLoop(json.getBoolValue(action, "loop", false));
    // Set before the nodes are read, because addActionNode passes the current value on to each of
    // them.
    setUnitTime(json.getFloatValue(action, "unittime", 0.0f));
    const int nodeCount = json.getArrayCount(action, "actionnodelist", 0);
    for (int i = 0; i < nodeCount; ++i)
    {
        auto* node = new ActionNode();
        node->autorelease();
        node->initWithDictionary(json.getSubDictAt(action, "actionnodelist", i), root);
        addActionNode(node);
    }
}

void ActionObject::initWithBinary(const CSBLoader& reader, const CSBNode& action, SGObject* root)
{
    // Noted here and read after the scan, so "unittime" may stand after the node list in the file
    // and still reach every node.
    const CSBNode* nodeList = nullptr;
    for (const CSBNode& child : CSBChildren(reader, action))
    {
        const char* key = child.getName(reader);
        const char* value = child.getValue(reader);
        if (std::strcmp(key, "name") == 0)
        {
            setName(value);
        }
        else if (std::strcmp(key, "loop") == 0)
        {
            // Only a value that parses to 1 loops; a text such as "true" parses to 0 and does not.
            setLoop(std::atoi(value) == 1);
        }
        else if (std::strcmp(key, "unittime") == 0)
        {
            setUnitTime(static_cast<float>(std::atof(value)));
        }
        else if (std::strcmp(key, "actionnodelist") == 0)
        {
            nodeList = &child;
        }
    }
    if (nodeList == nullptr)
    {
        return;
    }
    for (const CSBNode& element : CSBChildren(reader, *nodeList))
    {
        auto* node = new ActionNode();
        node->autorelease();
        node->initWithBinary(reader, element, root);
        addActionNode(node);
    }
}

void ActionObject::play()
{
    // Ends a run still in progress and removes its check, so playing twice does not leave two sets
    // of actions on the widgets.
    stop();
    // Poses the widgets at the start of the time axis before the actions begin, so a replay does
    // not start from where the last run ended.
    updateToFrameByTime(0.0f);
    for (SGObject* node : *m_actionNodes)
    {
        static_cast<ActionNode*>(node)->playAction();
    }
    m_isPlaying = true;
    // Without a scheduler the actions have been started, but nothing notices their end: the object
    // does not loop, and isPlaying stays true until stop is called.
    if (!m_scheduler)
    {
        SGLogWarning("UI action '%s': no scheduler, so the run is not watched", m_name.c_str());
        return;
    }
    m_scheduler->scheduleCallback(scheduleCallbackOf(&ActionObject::simulationActionUpdate), this,
                                  0.0f, false);
}

void ActionObject::pause()
{
    m_isPaused = true;
}

void ActionObject::stop()
{
    for (SGObject* node : *m_actionNodes)
    {
        static_cast<ActionNode*>(node)->stopAction();
    }
    // Without this, the check would find the nodes done after a stop and start a looping animation
    // again.
    unscheduleCheck();
    m_isPaused = false;
    m_isPlaying = false;
}

void ActionObject::updateToFrameByTime(float time)
{
    m_currentTime = time;
    for (SGObject* node : *m_actionNodes)
    {
        static_cast<ActionNode*>(node)->updateActionToTimeLine(time);
    }
}

void ActionObject::simulationActionUpdate(float)
{
    // The longest node sets the length of the run, as one unfinished node is enough to wait. An
    // object with no nodes is done at the first check.
    for (SGObject* node : *m_actionNodes)
    {
        if (!static_cast<ActionNode*>(node)->isActionDone())
        {
            return;
        }
    }
    if (m_isLoop)
    {
        // play calls stop first, so this check is removed and scheduled anew for the next round.
        play();
        return;
    }
    // Nothing is left to watch.
    unscheduleCheck();
    m_isPlaying = false;
}

void ActionObject::unscheduleCheck()
{
    if (m_scheduler)
    {
        m_scheduler->unscheduleCallback(scheduleCallbackOf(&ActionObject::simulationActionUpdate),
                                        this);
    }
}

} // namespace engine2d::extension
