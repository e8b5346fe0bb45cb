#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "effects/node/EffectEventSink.h"

#include <cstdint>
#include <vector>

namespace qkfx
{

class CChildEffect;
class CEffectData;

// A node that plays one effect description: its children restart at every period (the
// description's frame count at 30 frames per second) for a number of periods, and a listener
// hears, through the installed EffectEventSink, when the effect stops and when its event frame
// is reached. The children live in a front and a back layer: the effect itself, or nodes
// placed under other parents, onto which the effect mirrors its transform. Main thread only.
class CEffect : public engine2d::SGNode
{
public:
    CEffect();
    ~CEffect() override;

    // Loads the description and builds its children; false when the file does not load (or
    // nests effects too deep), leaving the effect unloaded. Parents may be null.
    virtual bool init(const char* fileName, engine2d::SGNode* frontParent,
                      engine2d::SGNode* backParent);
    // Plays loops periods (0: the description's own count; negative: until stopped).
    virtual void play(int32_t loops);
    virtual void stop();
    virtual void pause();
    virtual void resume();
    // Stops and drops every child.
    virtual void releaseChildren();
    // Tells the listener that the effect stopped.
    virtual void firePlayEvent();

    // Stores the listener id the event sink is given (-1 none); returns the previous one.
    int setPlayEventHandler(int handler);
    void setChildrenOpacity(uint8_t opacity);

    bool isLoaded() const
    {
        return m_loaded;
    }
    bool isPlaying() const
    {
        return m_playing;
    }
    bool isPaused() const
    {
        return m_paused;
    }
    engine2d::SGNode* getFrontLayer() const
    {
        return layerOrSelf(m_frontLayer);
    }
    engine2d::SGNode* getBackLayer() const
    {
        return layerOrSelf(m_backLayer);
    }
    const std::vector<CChildEffect*>& getChildEffects() const
    {
        return m_children;
    }

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setPosition(const engine2d::SGPoint& position) override;
    void setPosition(float x, float y) override;
    void setPositionX(float x) override;
    void setPositionY(float y) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;
    // Stops, brings placed layers back under the effect, then leaves the parent.
    void removeFromParent() override;
    // Tints the children; the effect's own colour stays.
    void setColor(const engine2d::sgColor3B& colour) override;

    void onLoopEnd(float seconds);
    void onEventFrame(float seconds);

protected:
    void sendEvent(PlayEvent kind);

private:
    void startPeriod();
    void removeChildEffects();
    // The placed layer, or the effect itself when none is placed.
    engine2d::SGNode* layerOrSelf(const engine2d::Retained<engine2d::SGNode>& layer) const;
    // Makes layer a node of its own under parent (when parent is given and differs).
    void placeLayer(engine2d::Retained<engine2d::SGNode>& layer, engine2d::SGNode* parent);
    // Applies a transform call to the placed layers, then to the effect as a plain node.
    template <typename Call> void mirror(Call&& call);

    bool m_loaded = false;
    bool m_playing = false;
    bool m_paused = false;
    int32_t m_remainingLoops = 0;
    // Layers placed under other parents; null while the effect itself is the layer.
    engine2d::Retained<engine2d::SGNode> m_frontLayer;
    engine2d::Retained<engine2d::SGNode> m_backLayer;
    engine2d::Retained<CEffectData> m_description;
    std::vector<CChildEffect*> m_children;
    int m_playEventHandler = -1;
};

} // namespace qkfx
