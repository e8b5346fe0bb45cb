#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <rapidjson/document.h>

#include <string>

namespace engine2d
{
class SGArray;
class SGScheduler;
} // namespace engine2d

namespace engine2d::extension
{

class ActionNode;
class CSBLoader;
struct CSBNode;

// One named animation of a Studio UI file: a loop flag, a unit time (seconds per frame index)
// and one action node per animated widget. play poses every widget at time 0, runs each
// node's action and checks every frame, on the scheduler it took at construction, whether
// all are done: a looping object then plays again. Retains its nodes and the scheduler.
class ActionObject : public SGObject
{
public:
    ActionObject();
    ~ActionObject() override;

    void setName(const char* name);
    const char* getName() const;
    void setLoop(bool loop);
    bool getLoop() const;
    // Passes the unit time to every node, which rebuilds its action.
    void setUnitTime(float unitTime);
    float getUnitTime() const;
    void setCurrentTime(float time);
    float getCurrentTime() const;
    // True from play until stop, or until a run that does not loop has ended.
    bool isPlaying() const;
    bool isPaused() const;

    // Null is ignored. The node gets the object's unit time.
    void addActionNode(ActionNode* node);
    void removeActionNode(ActionNode* node);
    // The nodes in file order.
    SGArray* getActionNodes() const;

    // Reads one element of an "actionlist": "name" (empty when absent), "loop", "unittime"
    // (0 when absent) and the nodes of "actionnodelist", whose widgets are found under root.
    void initWithDictionary(const rapidjson::Value& action, SGObject* root);
    // The same from a CSB node whose children are key/value texts; "loop" is set only by "1".
    void initWithBinary(const CSBLoader& reader, const CSBNode& action, SGObject* root);

    void play();
    // Only marks the object paused; the widgets' actions run on.
    void pause();
    // Stops the widgets' actions where they are and the per-frame check.
    void stop();
    // Poses every widget for the time in seconds and keeps it as the current time.
    void updateToFrameByTime(float time);
    // The per-frame check while playing; dt is not used.
    void simulationActionUpdate(float dt);

private:
    void unscheduleCheck();

    Retained<SGArray> m_actionNodes;
    std::string m_name;
    bool m_isLoop = false;
    bool m_isPaused = false;
    bool m_isPlaying = false;
    float m_unitTime = 0.1f;
    float m_currentTime = 0.0f;
    Retained<SGScheduler> m_scheduler;
};

} // namespace engine2d::extension
