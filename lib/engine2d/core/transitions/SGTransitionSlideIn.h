#pragma once

#include "core/layers/SGTransitionScene.h"
#include "core/transitions/SGTransitionEaseScene.h"

// The kinds that slide the incoming scene in and push the outgoing one out, from each side.
// Both scenes move by the window extent less half a point.
namespace engine2d
{

// From the left; the outgoing scene is drawn on top.
class SGTransitionSlideInL : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionSlideInL* create(float duration, SGScene* scene);
    void onEnter() override;
    void orderScenes() override;
    // Places the incoming scene where it starts.
    virtual void placeScenes();
    // The move both scenes make over the whole duration.
    virtual SGActionInterval* makeAction();
    // Ease-out with rate 2.
    SGActionInterval* easeAction(SGActionInterval* action) override;

protected:
    // Where the incoming scene starts; both scenes move by its opposite.
    virtual SGPoint incomingStart() const;
};

// From the right; the incoming scene is drawn on top.
class SGTransitionSlideInR : public SGTransitionSlideInL
{
public:
    static SGTransitionSlideInR* create(float duration, SGScene* scene);
    void orderScenes() override;

protected:
    SGPoint incomingStart() const override;
};

// From the top; the outgoing scene is drawn on top.
class SGTransitionSlideInT : public SGTransitionSlideInL
{
public:
    static SGTransitionSlideInT* create(float duration, SGScene* scene);

protected:
    SGPoint incomingStart() const override;
};

// From the bottom; the incoming scene is drawn on top.
class SGTransitionSlideInB : public SGTransitionSlideInL
{
public:
    static SGTransitionSlideInB* create(float duration, SGScene* scene);
    void orderScenes() override;

protected:
    SGPoint incomingStart() const override;
};

} // namespace engine2d
