#pragma once

#include "core/base/Retained.h"
#include "core/base/sg_color.h"
#include "core/math/SGAffineTransform.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"
#include "core/scheduler/SGTimer.h"
#include "core/script/SGScriptEventDispatcher.h"
#include "core/touch/SGTouchDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine2d
{

class SGAction;
class SGActionManager;
class SGArray;
class SGCamera;
class SGComponent;
class SGComponentContainer;
class SGGLProgram;
class SGGridBase;
class SGScene;
class SGScheduler;
class SGScriptEngineProtocol;

// Touch modes: the whole touch set at once, or one touch at a time.
constexpr int kSGTouchesAllAtOnce = 0;
constexpr int kSGTouchesOneByOne = 1;

// Tag of a node nobody tagged.
constexpr int kSGNodeTagInvalid = -1;

// The element of the scene graph. A node owns its children, places itself in its parent's
// space through a transform built from position, anchor point, scale, rotation and skew,
// draws itself between its negative-z and its other children, cascades colour and opacity,
// runs actions and scheduled callbacks on the scheduler and action manager it was built with,
// and forwards life-cycle, frame and touch events to its script listeners. While not running
// (outside onEnter … onExit) its actions and callbacks are paused. Main thread only.
class SGNode : public SGScriptEventDispatcher, public SGTouchDelegate
{
public:
    // Takes the scheduler and action manager of the installed director services.
    SGNode();

    // Detaches the children without exit calls and drops everything the node holds.
    ~SGNode() override;

    // Autoreleased; null when init fails.
    static SGNode* create();

    // Hands the frame to the script enter-frame listeners, then updates the components.
    void update(float dt) override;

    // ----- Initialisation and order
    virtual bool init();
    // Sets the z order and has the parent re-sort its children at the next visit.
    virtual void setZOrder(int zOrder);
    // Only stores the z order.
    virtual void setZOrderValue(int zOrder);
    virtual int getZOrder() const;
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ() const;

    // ----- Geometry; every setter marks the transform and its inverse for recomputation
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const;
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const;
    // Both axes; getScale answers the x scale.
    virtual void setScale(float scale);
    virtual float getScale() const;
    virtual void setScaleXY(float scaleX, float scaleY);
    virtual void setPosition(const SGPoint& position);
    virtual const SGPoint& getPosition() const;
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    // Defined here so that a caller the compiler can tell calls this one reads the field
    // inline, without the call (script bindings call it on every read).
    virtual float getPositionX() const
    {
        return m_position.x;
    }
    virtual void setPositionY(float y);
    virtual float getPositionY() const
    {
        return m_position.y;
    }
    // Skews in degrees.
    virtual void setSkewX(float skewX);
    virtual float getSkewX() const;
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const;
    // Normalised: (0, 0) bottom left, (1, 1) top right. Nothing happens for an equal value.
    virtual void setAnchorPoint(const SGPoint& anchorPoint);
    virtual const SGPoint& getAnchorPoint() const;
    virtual const SGPoint& getAnchorPointInPoints() const;
    virtual void setContentSize(const SGSize& contentSize);
    virtual const SGSize& getContentSize() const;
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;
    // Rotations in degrees, clockwise; setRotation sets both axes, getRotation answers x.
    virtual void setRotation(float rotation);
    virtual float getRotation() const;
    virtual void setRotationX(float rotationX);
    virtual float getRotationX() const;
    virtual void setRotationY(float rotationY);
    virtual float getRotationY() const;
    // Tie-break among siblings of equal z order.
    virtual void setArrivalOrder(unsigned int arrivalOrder);
    virtual unsigned int getArrivalOrder() const;
    virtual void setGLStateFlags(unsigned int flags);
    virtual unsigned int getGLStateFlags() const;
    // When set, the position places the node's origin instead of its anchor point.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const;

    // ----- Hierarchy
    // The one-argument form keeps the child's own z order and tag, the two-argument form its
    // tag. A null child, a child that already has a parent, and a child that is this node or
    // one of its ancestors are refused with a log line. A running parent enters the child.
    virtual void addChild(SGNode* child);
    virtual void addChild(SGNode* child, int zOrder);
    virtual void addChild(SGNode* child, int zOrder, int tag);
    // The first child with the tag; null when none.
    virtual SGNode* getChildByTag(int tag) const;
    // Null until the first child is added.
    virtual SGArray* getChildren() const;
    virtual unsigned int getChildrenCount() const;
    // A node taken out of the tree (null parent) loses its touch registration and comes back
    // with touch disabled.
    virtual void setParent(SGNode* parent);
    virtual SGNode* getParent() const;
    // Both mean removeFromParentAndCleanup(true).
    virtual void removeSelf();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Exits the child when this node runs and cleans it up when asked; nothing for a node
    // that is not a child.
    virtual void removeChild(SGNode* child);
    virtual void removeChild(SGNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Gives the child a new z order and a new arrival number; sorting waits for the next visit.
    virtual void reorderChild(SGNode* child, int zOrder);
    // Sorts by z order, then arrival, when the order changed since the last sort.
    virtual void sortAllChildren();

    // ----- Attachments
    virtual int getTag() const;
    virtual void setTag(int tag);
    // Not retained.
    virtual void* getUserPointer() const;
    virtual void setUserPointer(void* pointer);
    // Retained.
    virtual SGObject* getUserObject() const;
    virtual void setUserObject(SGObject* object);
    // The program the node draws itself with; retained, null for none.
    SGGLProgram* getShaderProgram() const;
    void setShaderProgram(SGGLProgram* program);
    // The node's camera, made on first use.
    SGCamera* getCamera();
    // The grid the node's picture is drawn through while it is active; retained, null for none.
    virtual SGGridBase* getGrid() const;
    virtual void setGrid(SGGridBase* grid);
    // True between onEnter and onExit.
    virtual bool isRunning() const;

    // ----- Life cycle and drawing
    // Runs the node and its children that are not running yet, then resumes its callbacks and
    // actions.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionStart();
    // Removes the node's actions and callbacks for good, then cleans up the children.
    virtual void cleanup();
    // Draws the node itself; nothing here.
    virtual void draw();
    // Draws the node and its children under the node's transform, children of negative z
    // order first; children added meanwhile are drawn in the same pass.
    virtual void visit();
    // The content rectangle in the parent's space.
    virtual SGRect boundingBox();
    // The world rectangle covering the node and its visible children; an override set with
    // setCascadeBoundingBox wins when it is not empty.
    virtual SGRect getCascadeBoundingBox();
    virtual void setCascadeBoundingBox(const SGRect& box);
    virtual void resetCascadeBoundingBox();
    // Whether the node is a scene transition, which enters and exits its scenes itself; the
    // director skips those calls for it. False for every other node.
    virtual bool isTransitionScene() const;

    // ----- Services
    // A new manager removes this node's actions from the old one first.
    virtual void setActionManager(SGActionManager* actionManager);
    virtual SGActionManager* getActionManager() const;
    // A new scheduler unschedules everything of this node from the old one first.
    virtual void setScheduler(SGScheduler* scheduler);
    virtual SGScheduler* getScheduler() const;

    // ----- Transforms
    // Numbers the node (and its children, recursively) as visit does, for batching parents
    // that draw children without visiting them.
    virtual void updateTransform();
    virtual const SGAffineTransform& nodeToParentTransform();
    virtual const SGAffineTransform& parentToNodeTransform();
    virtual SGAffineTransform nodeToWorldTransform();
    virtual SGAffineTransform worldToNodeTransform();

    // ----- Components
    virtual bool addComponent(SGComponent* component);
    virtual bool removeComponent(const char* name);
    virtual bool removeComponent(SGComponent* component);
    virtual void removeAllComponents();

    // ----- Colour
    virtual void setColor(const sgColor3B& color);
    virtual const sgColor3B& getColor() const;
    virtual const sgColor3B& getDisplayedColor() const;
    virtual uint8_t getDisplayedOpacity() const;
    virtual uint8_t getOpacity() const;
    virtual void setOpacity(uint8_t opacity);
    // Applies to the children too.
    virtual void setOpacityModifyRGB(bool modify);
    virtual bool isOpacityModifyRGB() const;
    virtual bool isCascadeColorEnabled() const;
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void updateDisplayedColor(const sgColor3B& parentColor);
    virtual bool isCascadeOpacityEnabled() const;
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ----- Touch
    // The scene at the root of the running tree; null when the node is not running, has no
    // parent or its root is not a scene.
    virtual SGScene* getScene();
    virtual void registerTouchWithScene();
    virtual void unregisterTouchWithScene();
    virtual bool isTouchCaptureEnabled() const;
    virtual void setTouchCaptureEnabled(bool enabled);
    virtual bool isTouchSwallowEnabled() const;
    virtual void setTouchSwallowEnabled(bool enabled);
    // Capture pass for a touch aimed at target (this node or a descendant). The began and
    // moved forms answer whether the script listeners let it through; true without listeners.
    virtual bool sgTouchCaptureBegan(SGTouch* touch, SGNode* target);
    virtual bool sgTouchCaptureMoved(SGTouch* touch, SGNode* target);
    virtual void sgTouchCaptureEnded(SGTouch* touch, SGNode* target);
    virtual void sgTouchCaptureCancelled(SGTouch* touch, SGNode* target);
    virtual void sgTouchesCaptureBegan(SGSet* touches, SGNode* target);
    virtual void sgTouchesCaptureMoved(SGSet* touches, SGNode* target);
    virtual void sgTouchesCaptureEnded(SGSet* touches, SGNode* target);
    virtual void sgTouchesCaptureCancelled(SGSet* touches, SGNode* target);
    virtual void sgTouchesCaptureAdded(SGSet* touches, SGNode* target);
    virtual void sgTouchesCaptureRemoved(SGSet* touches, SGNode* target);
    virtual bool isTouchEnabled() const;
    // While running, enabling registers the node with its scene and disabling unregisters it.
    virtual void setTouchEnabled(bool enabled);
    // kSGTouchesOneByOne or kSGTouchesAllAtOnce; a touch-enabled node registers again.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const;
    // Target phase: the touch goes to the script listeners; sgTouchBegan always claims it.
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;
    void sgTouchesBegan(SGSet* touches, SGEvent* event) override;
    void sgTouchesMoved(SGSet* touches, SGEvent* event) override;
    void sgTouchesEnded(SGSet* touches, SGEvent* event) override;
    void sgTouchesCancelled(SGSet* touches, SGEvent* event) override;
    virtual void sgTouchesAdded(SGSet* touches, SGEvent* event);
    virtual void sgTouchesRemoved(SGSet* touches, SGEvent* event);
    // Phases 0 began … 5 removed; the script engine's answer, 0 without an engine.
    virtual int executeScriptTouchHandler(int phase, SGTouch* touch, bool isTargetPhase);
    virtual int executeScriptTouchesHandler(int phase, SGSet* touches, bool isTargetPhase);

    // ----- Actions, through the action manager
    // Runs paused while the node is not running; returns the action.
    SGAction* runAction(SGAction* action);
    void stopAllActions();
    void stopAction(SGAction* action);
    void stopActionByTag(int tag);
    SGAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

    // ----- Scheduling, through the scheduler; paused while the node is not running
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame, forever.
    void scheduleCallback(SGScheduleCallback callback);
    void scheduleCallback(SGScheduleCallback callback, float interval);
    void scheduleCallback(SGScheduleCallback callback, float interval, uint32_t repeat,
                          float delay);
    void scheduleCallbackOnce(SGScheduleCallback callback, float delay);
    void unscheduleCallback(SGScheduleCallback callback);
    // Every callback and the per-frame update.
    void unscheduleAllCallbacks();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    // ----- Coordinates
    SGPoint convertToNodeSpace(const SGPoint& worldPoint);
    SGPoint convertToWorldSpace(const SGPoint& nodePoint);
    // Relative to the anchor point instead of the origin.
    SGPoint convertToNodeSpaceAR(const SGPoint& worldPoint);
    SGPoint convertToWorldSpaceAR(const SGPoint& nodePoint);
    // The touch's location in GL coordinates, converted as above.
    SGPoint convertTouchToNodeSpace(SGTouch* touch);
    SGPoint convertTouchToNodeSpaceAR(SGTouch* touch);

    // An extra transform applied after the node's own, until it is set back to the identity.
    void setAdditionalTransform(const SGAffineTransform& transform);

    // Null when no component has the name.
    SGComponent* getComponent(const char* name) const;

    // Multiplies the current matrix by this node's transform, with its vertex z, then by its
    // camera's look-at matrix when the node has a camera and no active grid.
    void applyTransform();
    // The transforms of the ancestors, the root's first, not this node's.
    void applyAncestorTransforms();

    // With an active grid: starts its capture (what is drawn until endGridCapture goes into the
    // grid's texture) and returns the grid, held so that a visit that replaces the node's grid
    // still ends the capture it began. Null, and nothing done, without an active grid.
    Retained<SGGridBase> beginGridCapture();
    // Ends a capture begun by beginGridCapture and draws the grid's mesh; nothing for null.
    void endGridCapture(SGGridBase* grid);

    // The value of the visit counter this node got at its last visit or transform update.
    unsigned int getVisitOrder() const;

    // The process-wide visit counter: every visit or transform update takes the next value.
    // The running scene resets it at the start of each frame's visit; so do test fixtures.
    static unsigned int getVisitCounter();
    static void resetVisitCounter();

protected:
    // When the node's own transform is a pure translation (no rotation, skew, additional
    // transform, and scale 1), its translation as nodeToParentTransform computes it, bit for bit,
    // without touching the cached transform; false otherwise. A node that overrides
    // nodeToParentTransform must not rely on it.
    bool translationToParent(float& tx, float& ty) const;
    // Whether setPosition was called since the last clearMoved(). A batching parent redraws a
    // moved child from this mark, which sits in the node's first bytes with the position, so a
    // move touches no other part of the child.
    bool hasMoved() const
    {
        return m_hasMoved;
    }
    void clearMoved()
    {
        m_hasMoved = false;
    }

private:
    // The position the transform starts from: the anchor in points is added when the anchor
    // is ignored for position.
    SGPoint transformOrigin() const;
    void applyCamera();
    void markTransformDirty();
    void detachChild(SGNode* child, bool cleanup);
    bool isSelfOrAncestor(const SGNode* node) const;
    // The script engine when this node has script listeners and one is set; else null.
    SGScriptEngineProtocol* listeningScriptEngine() const;
    void sendNodeEvent(int kind);
    // Calls fn for each child in order, the count read again each time and the child held
    // through its call, so the calls may change the children.
    void forEachChild(const std::function<void(SGNode*)>& fn);
    SGNode* childAt(unsigned int index) const;
    void visitChild(SGNode* child);

    // What a move writes and a batch node's quad update reads, together at the front: with
    // thousands of sprites moved every frame, each cache line they spread over is a miss.
    Retained<SGArray> m_children;
    SGPoint m_position;
    bool m_isTransformDirty = true;
    bool m_isInverseDirty = true;
    bool m_hasMoved = false;
    bool m_hasAdditionalTransform = false;
    bool m_isVisible = true;
    bool m_isIgnoreAnchorPointForPosition = false;
    unsigned int m_visitOrder = 0;
    float m_vertexZ = 0.0f;
    SGNode* m_parent = nullptr;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    SGPoint m_anchorPointInPoints;
    SGPoint m_anchorPoint;
    SGSize m_contentSize;
    SGRect m_cascadeBoundingBox;
    SGAffineTransform m_additionalTransform = identityAffineTransform;
    SGAffineTransform m_transform = identityAffineTransform;
    SGAffineTransform m_inverse = identityAffineTransform;
    int m_zOrder = 0;
    int m_tag = kSGNodeTagInvalid;
    void* m_userPointer = nullptr;
    Retained<SGObject> m_userObject;
    Retained<SGGLProgram> m_shaderProgram;
    Retained<SGCamera> m_camera;
    Retained<SGGridBase> m_grid;
    unsigned int m_glStateFlags = 0;
    unsigned int m_orderOfArrival = 0;
    Retained<SGScheduler> m_scheduler;
    Retained<SGActionManager> m_actionManager;
    std::unique_ptr<SGComponentContainer> m_componentContainer;
    uint8_t m_displayedOpacity = 255;
    uint8_t m_realOpacity = 255;
    bool m_isOpacityModifyRGB = false;
    sgColor3B m_displayedColor = kSGColorWhite;
    sgColor3B m_realColor = kSGColorWhite;
    bool m_isCascadeColorEnabled = false;
    bool m_isCascadeOpacityEnabled = false;
    bool m_isTouchCaptureEnabled = true;
    bool m_isTouchSwallowEnabled = true;
    bool m_isTouchEnabled = false;
    bool m_isRunning = false;
    bool m_isReorderChildDirty = false;
    int m_touchMode = kSGTouchesOneByOne;
};

} // namespace engine2d
