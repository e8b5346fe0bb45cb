#pragma once

#include "core/actions/SGRotateTo.h"
#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine2d
{
class SGAction;
class SGFiniteTimeAction;
} // namespace engine2d

namespace QKXML
{
class CXmlNode;
}

namespace qkfx
{

// The length of one effect frame in seconds: every frame number of the effect files counts these.
constexpr float kEffectFrameSeconds = 1.0f / 30.0f;

// Control type codes, which also pick the node a control animates.
enum ControlType : int32_t
{
    kControlAlpha = 0,
    kControlScale = 1,
    kControlRotation = 2,
    kControlColor = 3,
    kControlPosition = 4,
};

// One key: the frame (already shifted by the child's start frame) and the value there.
template <typename T> struct CKeyValue
{
    float frame;
    T value;
};

// A list of keys and the sequence of property actions that walks through them.
template <typename T> class CControlDataBase
{
public:
    virtual ~CControlDataBase() = default;

    // A sequence with one step per key, each lasting from the previous key (or the start) to
    // its own; null without keys. Keys out of order give steps of no length, never negative.
    virtual engine2d::SGAction* getAction() const;
    // The action of one step: reach value in duration seconds.
    virtual engine2d::SGFiniteTimeAction* createAction(float duration, const T& value) const = 0;

    std::vector<CKeyValue<T>> keys;
};

// The interface through which a child description holds its controls.
class CKeyFrameControl
{
public:
    explicit CKeyFrameControl(int32_t type) : m_type(type)
    {
    }
    virtual ~CKeyFrameControl() = default;

    // Appends the keys of the control element; frames are shifted by offset when it is above 0.
    virtual void LoadData(const QKXML::CXmlNode& node, int32_t offset) = 0;
    virtual engine2d::SGAction* getAction() const = 0;
    int32_t getType() const
    {
        return m_type;
    }

private:
    int32_t m_type;
};

class CAlphaControl : public CControlDataBase<uint8_t>, public CKeyFrameControl
{
public:
    CAlphaControl() : CKeyFrameControl(kControlAlpha)
    {
    }
    engine2d::SGFiniteTimeAction* createAction(float duration, const uint8_t& value) const override;
    void LoadData(const QKXML::CXmlNode& node, int32_t offset) override;
    engine2d::SGAction* getAction() const override
    {
        return CControlDataBase::getAction();
    }
};

class CScaleControl : public CControlDataBase<engine2d::SGPoint>, public CKeyFrameControl
{
public:
    CScaleControl() : CKeyFrameControl(kControlScale)
    {
    }
    engine2d::SGFiniteTimeAction* createAction(float duration,
                                               const engine2d::SGPoint& value) const override;
    void LoadData(const QKXML::CXmlNode& node, int32_t offset) override;
    engine2d::SGAction* getAction() const override
    {
        return CControlDataBase::getAction();
    }
};

class CRotationControl : public CControlDataBase<float>, public CKeyFrameControl
{
public:
    // A rotate-to that turns through the whole written difference from the target's current
    // angles, without reducing them modulo 360 or taking the short way round.
    class CEffectRotateTo : public engine2d::SGRotateTo
    {
    public:
        static CEffectRotateTo* create(float duration, float angle);
        void startWithTarget(engine2d::SGNode* target) override;
    };

    CRotationControl() : CKeyFrameControl(kControlRotation)
    {
    }
    engine2d::SGFiniteTimeAction* createAction(float duration, const float& value) const override;
    void LoadData(const QKXML::CXmlNode& node, int32_t offset) override;
    engine2d::SGAction* getAction() const override
    {
        return CControlDataBase::getAction();
    }
};

class CColorControl : public CControlDataBase<engine2d::sgColor3B>, public CKeyFrameControl
{
public:
    CColorControl() : CKeyFrameControl(kControlColor)
    {
    }
    engine2d::SGFiniteTimeAction* createAction(float duration,
                                               const engine2d::sgColor3B& value) const override;
    void LoadData(const QKXML::CXmlNode& node, int32_t offset) override;
    engine2d::SGAction* getAction() const override
    {
        return CControlDataBase::getAction();
    }
};

class CPositionControl : public CControlDataBase<engine2d::SGPoint>, public CKeyFrameControl
{
public:
    CPositionControl() : CKeyFrameControl(kControlPosition)
    {
    }
    engine2d::SGFiniteTimeAction* createAction(float duration,
                                               const engine2d::SGPoint& value) const override;
    void LoadData(const QKXML::CXmlNode& node, int32_t offset) override;
    engine2d::SGAction* getAction() const override
    {
        return CControlDataBase::getAction();
    }
};

using ControlList = std::vector<std::unique_ptr<CKeyFrameControl>>;

// Refills controls from the control elements ("pos", "alpha", "scale", "rotation", "color")
// among the children of a child element; other elements are skipped.
void parseControls(ControlList& controls, const QKXML::CXmlNode& childElement, int32_t startFrame);

} // namespace qkfx
