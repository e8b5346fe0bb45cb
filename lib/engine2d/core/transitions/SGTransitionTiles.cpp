/*
 * Runs a tile effect on the outgoing scene so that the incoming one shows through where tiles have
 * gone. Each onEnter computes the grid from the window size, passes the tile action through
 * easeAction and hands it to tilesThenFinish for the closing steps. The fade kinds share one
 * onEnter and differ only in the action that makeTilesAction returns.
 */
#include "core/transitions/SGTransitionTiles.h"

#include "core/actions/SGSequence.h"
#include "core/grid_nodes/SGGridInstants.h"
#include "core/grid_nodes/SGTiledGridEffects.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

namespace
{

constexpr float kTileRows = 12.0f;

// As many columns as the window's aspect ratio gives 12 rows, computed in single precision
// and truncated.
SGSize tileGridSize(const SGSize& window)
{
    // A 568 × 320 window gives 1.775 × 12 = 21.3, cut to 21 columns, so the tiles are about 27.0
    // points wide and 26.7 high. The window height must not be zero.
    const float columns = static_cast<float>(static_cast<int>(window.width / window.height *
                                                              kTileRows));
    return SGSize(columns, kTileRows);
}

// The tiles' action, then the transition's finish, then the grid stops.
SGActionInterval* tilesThenFinish(SGActionInterval* tiles, SGFiniteTimeAction* finish)
{
    // The grid is stopped last, after the finishing action. The closing nullptr ends the variable
    // argument list and must stay.
    return SGSequence::createWithActions(tiles, finish, SGStopGrid::create(), nullptr);
}

} // namespace

SGTransitionTurnOffTiles* SGTransitionTurnOffTiles::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionTurnOffTiles>(duration, scene);
}

void SGTransitionTurnOffTiles::onEnter()
{
    SGTransitionScene::onEnter();
    // Without a seed the action reseeds with 0, so every run turns the tiles off alike.
    SGActionInterval* turnOff = SGTurnOffTiles::create(m_duration, tileGridSize(windowSize()));
    runTransitionAction(m_outScene.get(), tilesThenFinish(easeAction(turnOff), finishAction()));
}

void SGTransitionTurnOffTiles::orderScenes()
{
    // The outgoing scene carries the tiles, so it has to lie on top; beneath the incoming scene
    // their vanishing would be covered.
    m_isInSceneOnTop = false;
}

SGActionInterval* SGTransitionTurnOffTiles::easeAction(SGActionInterval* action)
{
    // Returns the action unwrapped, so the tiles go at an even pace; a subclass can override this
    // to change the timing without touching onEnter.
    return action;
}

SGTransitionFadeTR* SGTransitionFadeTR::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionFadeTR>(duration, scene);
}

void SGTransitionFadeTR::onEnter()
{
    SGTransitionScene::onEnter();
    // A virtual call, so the BL, Up and Down kinds supply their own effect here while the grid
    // size, easing and finish stay common.
    SGActionInterval* tiles = makeTilesAction(tileGridSize(windowSize()));
    runTransitionAction(m_outScene.get(), tilesThenFinish(easeAction(tiles), finishAction()));
}

void SGTransitionFadeTR::orderScenes()
{
    m_isInSceneOnTop = false;
}

SGActionInterval* SGTransitionFadeTR::makeTilesAction(const SGSize& gridSize)
{
    return SGFadeOutTRTiles::create(m_duration, gridSize);
}

SGActionInterval* SGTransitionFadeTR::easeAction(SGActionInterval* action)
{
    return action;
}

SGTransitionFadeBL* SGTransitionFadeBL::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionFadeBL>(duration, scene);
}

SGActionInterval* SGTransitionFadeBL::makeTilesAction(const SGSize& gridSize)
{
    // Must span the full m_duration, as the finishing action waits for the tiles to end.
    return SGFadeOutBLTiles::create(m_duration, gridSize);
}

SGTransitionFadeUp* SGTransitionFadeUp::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionFadeUp>(duration, scene);
}

SGActionInterval* SGTransitionFadeUp::makeTilesAction(const SGSize& gridSize)
{
    return SGFadeOutUpTiles::create(m_duration, gridSize);
}

SGTransitionFadeDown* SGTransitionFadeDown::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionFadeDown>(duration, scene);
}

SGActionInterval* SGTransitionFadeDown::makeTilesAction(const SGSize& gridSize)
{
    return SGFadeOutDownTiles::create(m_duration, gridSize);
}

} // namespace engine2d
