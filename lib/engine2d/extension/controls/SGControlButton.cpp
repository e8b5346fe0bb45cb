/*
 * Shows a title label over a background sprite, with titles, colours, labels and sprites kept per
 * control state, and turns touches into control events. Every init path ends in
 * initWithLabelAndBackgroundSprite, which creates the four tables keyed by state and fills the
 * normal entries that other states fall back to. The ForState setters change those tables;
 * layoutContents takes the entries for m_state, sizes the background to the title or a preferred
 * size, and then sizes the button. The touch methods change the highlight, and with it m_state and
 * the layout, before they send their event.
 */
#include "extension/controls/SGControlButton.h"

#include "core/actions/SGScaleTo.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGLabelProtocol.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/controls/SGColor3bObject.h"
#include "extension/controls/SGControlUtils.h"

namespace engine2d::extension
{
namespace
{

// The button's starting colour, and the title colour when neither the state nor the normal state
// has one stored.
constexpr sgColor3B kWhite{255, 255, 255};
constexpr float kZoomSeconds = 0.05f;
constexpr float kZoomedScale = 1.1f;

} // namespace

SGControlButton::SGControlButton() = default;

SGControlButton::~SGControlButton() = default;

SGControlButton* SGControlButton::create()
{
    return createInitialised<SGControlButton>([](SGControlButton* button)
                                              { return button->init(); });
}

SGControlButton* SGControlButton::create(const char* title, const char* fontName, float fontSize)
{
    return createInitialised<SGControlButton>(
        [&](SGControlButton* button)
        { return button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize); });
}

// Null when label is null or no SGLabelProtocol, or when backgroundSprite is null, because the
// init then returns false.
SGControlButton* SGControlButton::create(SGNode* label, SGScale9Sprite* backgroundSprite)
{
    return createInitialised<SGControlButton>(
        [&](SGControlButton* button)
        { return button->initWithLabelAndBackgroundSprite(label, backgroundSprite); });
}

SGControlButton* SGControlButton::create(SGScale9Sprite* backgroundSprite)
{
    return createInitialised<SGControlButton>(
        [&](SGControlButton* button)
        { return button->initWithBackgroundSprite(backgroundSprite); });
}

bool SGControlButton::init()
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create("", "Helvetica", 12),
                                            SGScale9Sprite::create());
}

bool SGControlButton::initWithTitleAndFontNameAndFontSize(const char* title, const char* fontName,
                                                          float fontSize)
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create(title, fontName, fontSize),
                                            SGScale9Sprite::create());
}

bool SGControlButton::initWithBackgroundSprite(SGScale9Sprite* backgroundSprite)
{
    return initWithLabelAndBackgroundSprite(SGLabelTTF::create("", "Arial", 30), backgroundSprite);
}

bool SGControlButton::initWithLabelAndBackgroundSprite(SGNode* label,
                                                       SGScale9Sprite* backgroundSprite)
{
    // The cast also gives null for a null label, so one test covers both a missing node and one
    // that is not a label.
    auto* labelText = dynamic_cast<SGLabelProtocol*>(label);
    if (labelText == nullptr || backgroundSprite == nullptr)
    {
        SGLogError("SGControlButton: %s", labelText == nullptr
                                               ? "the title node is missing or is not a label"
                                               : "the background sprite is missing");
        return false;
    }
    // The base version is named on purpose: a plain init() would call this class's override, which
    // leads back here without end.
    if (!SGControl::init())
    {
        return false;
    }
    // Set only after the base init, whose virtual setters call layoutContents: on a first init
    // those calls return at once instead of laying out a button without tables.
    m_isLayoutReady = true;
    // The tables must exist before the ForState setters below, which use them without a null test.
    setTitleTable(SGDictionary::create());
    setTitleColorTable(SGDictionary::create());
    setTitleLabelTable(SGDictionary::create());
    setBackgroundSpriteTable(SGDictionary::create());
    setTouchEnabled(true);

    m_isPushed = false;
    m_zoomOnTouchDown = true;
    m_currentTitle.reset();
    setAdjustBackgroundImage(true);
    setPreferredSize(SGSize(0, 0));
    m_zoomOnTouchDown = true;

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);
    setColor(kWhite);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // The label's own text and colour become the normal entries. layoutContents writes the stored
    // colour into the label on each pass, so without this step a coloured label would turn white.
    setTitleForState(SGString::create(labelText->getString()), SGControlStateNormal);
    setTitleColorForState(label->getColor(), SGControlStateNormal);
    setTitleLabelForState(label, SGControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, SGControlStateNormal);

    setLabelAnchorPoint(SGPoint(0.5f, 0.5f));
    layoutContents();
    return true;
}

SGString* SGControlButton::getCurrentTitle() const
{
    return m_currentTitle.get();
}

const sgColor3B& SGControlButton::getCurrentTitleColor() const
{
    return m_currentTitleColor;
}

bool SGControlButton::doesAdjustBackgroundImage() const
{
    return m_doesAdjustBackgroundImage;
}

void SGControlButton::setAdjustBackgroundImage(bool adjust)
{
    m_doesAdjustBackgroundImage = adjust;
    layoutContents();
}

SGNode* SGControlButton::getTitleLabel() const
{
    return m_titleLabel.get();
}

// Swaps the reference only and adds or removes no child. layoutContents sets it again from the
// label table, so a lasting change goes through setTitleLabelForState.
void SGControlButton::setTitleLabel(SGNode* label)
{
    m_titleLabel.reset(label);
}

SGScale9Sprite* SGControlButton::getBackgroundSprite() const
{
    return m_backgroundSprite.get();
}

// Like setTitleLabel, this changes no children, and the next layoutContents replaces the sprite
// with the one stored for the state.
void SGControlButton::setBackgroundSprite(SGScale9Sprite* sprite)
{
    m_backgroundSprite.reset(sprite);
}

SGSize SGControlButton::getPreferredSize() const
{
    return m_preferredSize;
}

// Overrides what setAdjustBackgroundImage chose: 0 x 0 makes the background follow the title, and
// a size such as 200 x 0 turns that off and goes to the sprites of all states, hidden ones
// included.
void SGControlButton::setPreferredSize(const SGSize& size)
{
    if (size.width == 0 && size.height == 0)
    {
        m_doesAdjustBackgroundImage = true;
    }
    else
    {
        m_doesAdjustBackgroundImage = false;
        if (m_backgroundSpriteTable)
        {
            for (const SGDictElement& element : *m_backgroundSpriteTable)
            {
                static_cast<SGScale9Sprite*>(element.getObject())->setPreferredSize(size);
            }
        }
    }
    // Kept also for sprites added later, which setBackgroundSpriteForState gives this size.
    m_preferredSize = size;
    layoutContents();
}

bool SGControlButton::getZoomOnTouchDown() const
{
    return m_zoomOnTouchDown;
}

void SGControlButton::setZoomOnTouchDown(bool zoom)
{
    m_zoomOnTouchDown = zoom;
}

SGPoint SGControlButton::getLabelAnchorPoint() const
{
    return m_labelAnchorPoint;
}

// Reaches the label of the current state only, and lays nothing out, so a caller that needs the
// new position calls layoutContents afterwards.
void SGControlButton::setLabelAnchorPoint(const SGPoint& point)
{
    m_labelAnchorPoint = point;
    if (m_titleLabel)
    {
        m_titleLabel->setAnchorPoint(point);
    }
}

bool SGControlButton::isPushed() const
{
    return m_isPushed;
}

int SGControlButton::getVerticalMargin() const
{
    return m_marginV;
}

int SGControlButton::getHorizontalOrigin() const
{
    return m_marginH;
}

// The margins count only while the background follows the title; with a preferred size
// layoutContents does not read them.
void SGControlButton::setMargins(int horizontal, int vertical)
{
    m_marginV = vertical;
    m_marginH = horizontal;
    layoutContents();
}

SGDictionary* SGControlButton::getTitleTable() const
{
    return m_titleTable.get();
}

void SGControlButton::setTitleTable(SGDictionary* table)
{
    m_titleTable.reset(table);
}

SGDictionary* SGControlButton::getTitleColorTable() const
{
    return m_titleColorTable.get();
}

void SGControlButton::setTitleColorTable(SGDictionary* table)
{
    m_titleColorTable.reset(table);
}

SGDictionary* SGControlButton::getTitleLabelTable() const
{
    return m_titleLabelTable.get();
}

// Labels in a table passed in here are not added as children; setTitleLabelForState does that for
// each label it stores. The entries must be SGNode objects, because the lookups cast them without
// a check.
void SGControlButton::setTitleLabelTable(SGDictionary* table)
{
    m_titleLabelTable.reset(table);
}

SGDictionary* SGControlButton::getBackgroundSpriteTable() const
{
    return m_backgroundSpriteTable.get();
}

void SGControlButton::setBackgroundSpriteTable(SGDictionary* table)
{
    m_backgroundSpriteTable.reset(table);
}

namespace
{

// The object stored for state, else the one stored for the normal state; null without a table.
SGObject* lookUpWithFallback(SGDictionary* table, int state)
{
    if (table == nullptr)
    {
        return nullptr;
    }
    SGObject* found = table->objectForKey(state);
    return found != nullptr ? found : table->objectForKey(SGControlStateNormal);
}

} // namespace

SGString* SGControlButton::getTitleForState(int state)
{
    if (!m_titleTable)
    {
        return SGString::create("");
    }
    // Null when neither the state nor the normal state has a title; callers have to allow for
    // that. The unchecked cast relies on the table holding nothing but SGString.
    return static_cast<SGString*>(lookUpWithFallback(m_titleTable.get(), state));
}

void SGControlButton::setTitleForState(SGString* title, int state)
{
    // Removing first lets a null title clear the entry, after which the state shows the normal
    // title again.
    m_titleTable->removeObjectForKey(state);
    if (title != nullptr)
    {
        m_titleTable->setObject(title, state);
    }
    if (getState() == state)
    {
        layoutContents();
    }
}

sgColor3B SGControlButton::getTitleColorForState(int state)
{
    auto* color = static_cast<SGColor3bObject*>(lookUpWithFallback(m_titleColorTable.get(), state));
    return color != nullptr ? color->value : kWhite;
}

void SGControlButton::setTitleColorForState(sgColor3B color, int state)
{
    m_titleColorTable->removeObjectForKey(state);
    auto* boxed = new SGColor3bObject(color);
    // Hands the reference from new to the autorelease pool, so that the box lives on only as long
    // as the table holds it.
    boxed->autorelease();
    m_titleColorTable->setObject(boxed, state);
    if (getState() == state)
    {
        layoutContents();
    }
}

SGNode* SGControlButton::getTitleLabelForState(int state)
{
    return static_cast<SGNode*>(lookUpWithFallback(m_titleLabelTable.get(), state));
}

void SGControlButton::setTitleLabelForState(SGNode* label, int state)
{
    // Looks in the table directly, without the fallback: otherwise giving the highlighted state
    // its first label would remove the normal state's label from the button.
    if (auto* previous = static_cast<SGNode*>(m_titleLabelTable->objectForKey(state)))
    {
        removeChild(previous, true);
        m_titleLabelTable->removeObjectForKey(state);
    }
    if (label != nullptr)
    {
        m_titleLabelTable->setObject(label, state);
        // Hidden until layoutContents picks it, so that labels of several states can be children
        // at once without showing together.
        label->setVisible(false);
        label->setAnchorPoint(SGPoint(0.5f, 0.5f));
        // Order 1 puts the title above the background sprites, which are added without an order of
        // their own.
        addChild(label, 1);
    }
    if (getState() == state)
    {
        layoutContents();
    }
}

const char* SGControlButton::titleTextForState(int state)
{
    SGString* title = getTitleForState(state);
    return title != nullptr ? title->getCString() : "";
}

// Builds a new label from the title in force for the state and replaces the state's label with it.
// The size starts at 12 again, so setTitleTTFSizeForState has to come after this call, not before.
void SGControlButton::setTitleTTFForState(const char* fontName, int state)
{
    setTitleLabelForState(SGLabelTTF::create(titleTextForState(state), fontName, 12), state);
}

const char* SGControlButton::getTitleTTFForState(int state)
{
    auto* label = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontName() : "";
}

void SGControlButton::setTitleTTFSizeForState(float size, int state)
{
    // A state without a label of its own gets the normal state's label from the lookup, so the new
    // size then applies to both. Labels of another kind are left alone.
    if (auto* label = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state)))
    {
        label->setFontSize(size);
    }
}

// Gives 0 when the label in force is missing or is not an SGLabelTTF.
float SGControlButton::getTitleTTFSizeForState(int state)
{
    auto* label = dynamic_cast<SGLabelTTF*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFontSize() : 0.0f;
}

// Replaces the state's label as setTitleTTFForState does, keeping the title text; from then on the
// TTF getters give their empty results for this state.
void SGControlButton::setTitleBMFontForState(const char* fntFile, int state)
{
    setTitleLabelForState(SGLabelBMFont::create(titleTextForState(state), fntFile), state);
}

const char* SGControlButton::getTitleBMFontForState(int state)
{
    auto* label = dynamic_cast<SGLabelBMFont*>(getTitleLabelForState(state));
    return label != nullptr ? label->getFntFile() : "";
}

SGScale9Sprite* SGControlButton::getBackgroundSpriteForState(int state)
{
    return static_cast<SGScale9Sprite*>(lookUpWithFallback(m_backgroundSpriteTable.get(), state));
}

void SGControlButton::setBackgroundSpriteForState(SGScale9Sprite* sprite, int state)
{
    const SGSize oldPreferredSize = m_preferredSize;
    // Again without the fallback, so that the normal sprite is not taken away when another state
    // gets its first one.
    if (auto* previous = static_cast<SGNode*>(m_backgroundSpriteTable->objectForKey(state)))
    {
        removeChild(previous, true);
        m_backgroundSpriteTable->removeObjectForKey(state);
    }
    if (sprite != nullptr)
    {
        m_backgroundSpriteTable->setObject(sprite, state);
        sprite->setVisible(false);
        sprite->setAnchorPoint(SGPoint(0.5f, 0.5f));
        addChild(sprite);
        // At 0 x 0 the sprite keeps its own preferred size, as no size was asked for.
        if (m_preferredSize.width != 0 || m_preferredSize.height != 0)
        {
            // Nudge first so the sprite re-lays itself out even at an unchanged size.
            if (m_preferredSize.equals(oldPreferredSize))
            {
                // With a preferred size of 100 x 40 the sprite first gets 101 x 41 and then 100 x
                // 40.
                sprite->setPreferredSize(
                    SGSize(oldPreferredSize.width + 1, oldPreferredSize.height + 1));
            }
            sprite->setPreferredSize(m_preferredSize);
        }
    }
    if (getState() == state)
    {
        layoutContents();
    }
}

void SGControlButton::setBackgroundSpriteFrameForState(SGSpriteFrame* frame, int state)
{
    setBackgroundSpriteForState(SGScale9Sprite::createWithSpriteFrame(frame), state);
}

void SGControlButton::setColor(const sgColor3B& color)
{
    SGControl::setColor(color);
    // Hidden sprites are coloured too, so that a change of state does not bring back an old
    // colour. The table can still be missing when this is called before the init has made it.
    if (m_backgroundSpriteTable)
    {
        for (const SGDictElement& element : *m_backgroundSpriteTable)
        {
            static_cast<SGScale9Sprite*>(element.getObject())->setColor(color);
        }
    }
}

void SGControlButton::setOpacity(uint8_t opacity)
{
    SGControl::setOpacity(opacity);
    if (m_backgroundSpriteTable)
    {
        // Covers the sprites of every state, for the same reason as in setColor.
        for (const SGDictElement& element : *m_backgroundSpriteTable)
        {
            static_cast<SGScale9Sprite*>(element.getObject())->setOpacity(opacity);
        }
    }
}

void SGControlButton::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    layoutContents();
}

void SGControlButton::setSelected(bool selected)
{
    SGControl::setSelected(selected);
    layoutContents();
}

void SGControlButton::setHighlighted(bool highlighted)
{
    // Written before the base call, because that call already lays out and layoutContents picks
    // its entries by m_state.
    m_state = highlighted ? SGControlStateHighlighted : SGControlStateNormal;
    SGControl::setHighlighted(highlighted);
    // A zoom still running from the last change would go on scaling against the new one; the tag
    // finds it without touching other actions on the button.
    if (getActionByTag(static_cast<int>(kZoomActionTag)) != nullptr)
    {
        stopActionByTag(static_cast<int>(kZoomActionTag));
    }
    layoutContents();
    if (m_zoomOnTouchDown)
    {
        // Only a highlighted, enabled and unselected button grows to 1.1; in every other case the
        // zoom leads back to 1.0.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomedScale : 1.0f;
        SGAction* zoom = SGScaleTo::create(kZoomSeconds, scale);
        zoom->setTag(static_cast<int>(kZoomActionTag));
        runAction(zoom);
    }
}

void SGControlButton::layoutContents()
{
    if (!m_isLayoutReady)
    {
        return;
    }
    // The parts of the previous state are hidden before the members move on to the new state's
    // parts. Once the members have changed, nothing here would reach the old nodes, and they would
    // stay on screen.
    if (m_titleLabel)
    {
        m_titleLabel->setVisible(false);
    }
    if (m_backgroundSprite)
    {
        m_backgroundSprite->setVisible(false);
    }
    setLabelAnchorPoint(m_labelAnchorPoint);

    m_currentTitle.reset(getTitleForState(m_state));
    m_currentTitleColor = getTitleColorForState(m_state);
    setTitleLabel(getTitleLabelForState(m_state));

    const SGSize size = getContentSize();
    // Label and background are put on the same point before their boxes are joined; apart from
    // each other, they would make the union larger than the button needs.
    const SGPoint centre(size.width * 0.5f, size.height * 0.5f);
    SGNode* label = m_titleLabel.get();
    if (label != nullptr)
    {
        auto* labelText = dynamic_cast<SGLabelProtocol*>(label);
        if (labelText != nullptr && m_currentTitle)
        {
            // The text has to be in place before the title is measured below. Without a stored
            // title the label keeps the text it has.
            labelText->setString(m_currentTitle->getCString());
        }
        label->setColor(m_currentTitleColor);
        label->setPosition(centre);
    }

    setBackgroundSprite(getBackgroundSpriteForState(m_state));
    SGScale9Sprite* background = m_backgroundSprite.get();
    if (background != nullptr)
    {
        background->setPosition(centre);
    }

    const SGSize titleSize = label != nullptr ? label->boundingBox().size : SGSize(0, 0);
    if (background != nullptr)
    {
        if (m_doesAdjustBackgroundImage)
        {
            // Margins count on both sides: an 80 x 20 title with margins 8 and 4 gives a
            // background of 96 x 28.
            background->setContentSize(
                SGSize(titleSize.width + m_marginH * 2.0f, titleSize.height + m_marginV * 2.0f));
        }
        else
        {
            SGSize preferred = background->getPreferredSize();
            // A dimension of 0 or less means none was asked for, and the title's is used, without
            // margins.
            if (preferred.width <= 0)
            {
                preferred.width = titleSize.width;
            }
            if (preferred.height <= 0)
            {
                preferred.height = titleSize.height;
            }
            background->setContentSize(preferred);
        }
    }

    const SGRect labelBox = label != nullptr ? label->boundingBox() : SGRect();
    const SGRect backgroundBox = background != nullptr ? background->boundingBox() : SGRect();
    // The button must cover both parts: an 80 x 20 title on a 60 x 40 background, both centred,
    // gives 80 x 40. Only the size of the union is used, not its origin.
    const SGRect box = SGControlUtils::SGRectUnion(labelBox, backgroundBox);
    setContentSize(box.size);

    // The content size may just have changed, so the first centre no longer holds and both parts
    // are placed again.
    const SGPoint newCentre(box.size.width * 0.5f, box.size.height * 0.5f);
    if (label != nullptr)
    {
        label->setPosition(newCentre);
        label->setVisible(true);
    }
    if (background != nullptr)
    {
        background->setPosition(newCentre);
        background->setVisible(true);
    }
}

// Returns true only when a press starts. isVisible covers the button itself and hasVisibleParents
// its ancestors, so a button in a hidden layer takes no touch.
bool SGControlButton::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents())
    {
        return false;
    }
    m_isPushed = true;
    setHighlighted(true);
    // Sent last, after the flag and the highlight, so that a handler sees the pressed button; the
    // handler may also release the last other reference to it.
    sendActionsForControlEvents(SGControlEventTouchDown);
    return true;
}

void SGControlButton::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    // A press that no longer counts only loses its highlight; no event goes out.
    if (!isEnabled() || !m_isPushed || isSelected())
    {
        if (isHighlighted())
        {
            setHighlighted(false);
        }
        return;
    }
    // The highlight flag remembers whether the last position was inside. From a highlighted start,
    // moves that are inside, outside, outside and inside send DragInside, DragExit, DragOutside
    // and DragEnter, one event a move.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted())
    {
        setHighlighted(true);
        sendActionsForControlEvents(SGControlEventTouchDragEnter);
    }
    else if (inside)
    {
        sendActionsForControlEvents(SGControlEventTouchDragInside);
    }
    else if (isHighlighted())
    {
        setHighlighted(false);
        sendActionsForControlEvents(SGControlEventTouchDragExit);
    }
    else
    {
        sendActionsForControlEvents(SGControlEventTouchDragOutside);
    }
}

void SGControlButton::sgTouchEnded(SGTouch* touch, SGEvent* /*event*/)
{
    // The press is cleared before the event goes out, so a handler that asks isPushed or
    // isHighlighted gets false.
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? SGControlEventTouchUpInside
                                                     : SGControlEventTouchUpOutside);
}

void SGControlButton::sgTouchCancelled(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    // Ends the press as sgTouchEnded does, but the position plays no part: a cancelled touch sends
    // the same event inside and outside.
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(SGControlEventTouchCancel);
}

} // namespace engine2d::extension
