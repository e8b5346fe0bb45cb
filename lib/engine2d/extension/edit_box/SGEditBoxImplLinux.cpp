/*
 * Edits in an EditBoxTextField that draws nothing itself and shows its content through three
 * labels on the box: text or placeholder while idle, the field label while editing. openKeyboard
 * swaps the labels and makes the field first responder; the field then calls back here as its
 * delegate, where length is checked, the field label refreshed and script events sent. Return,
 * closeKeyboard and a detach from outside meet in textFieldDidEndEditing, which finishes by
 * bringing back the idle labels. Labels work in design points and the field in view pixels, so
 * sizes and positions are converted on the way.
 */
#include "extension/edit_box/SGEditBoxImplLinux.h"

#include "core/director/SGDirector.h"
#include "core/math/SGAffineTransform.h"
#include "core/view/SGEGLViewProtocol.h"
#include "extension/edit_box/SGEditBox.h"

namespace engine2d::extension
{

namespace
{

// Above the button's own children.
constexpr int kLabelZOrder = 9999;
constexpr sgColor3B kWhite{255, 255, 255};
constexpr const char* kBullet = "\xE2\x97\x8F";

SGEGLViewProtocol* currentView()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getOpenGLView() : nullptr;
}

// Design points to view pixels; 1 without a view.
SGPoint viewScale()
{
    SGEGLViewProtocol* view = currentView();
    return view != nullptr ? SGPoint(view->getScaleX(), view->getScaleY()) : SGPoint(1.0f, 1.0f);
}

KeyboardType keyboardTypeForMode(int inputMode)
{
    switch (inputMode)
    {
    case kEditBoxInputModeEmailAddr:
        return KeyboardType::kEmailAddress;
    case kEditBoxInputModeNumeric:
        return KeyboardType::kNumbersAndPunctuation;
    case kEditBoxInputModePhoneNumber:
        return KeyboardType::kPhonePad;
    case kEditBoxInputModeUrl:
        return KeyboardType::kUrl;
    case kEditBoxInputModeDecimal:
        return KeyboardType::kDecimalPad;
    default:
        return KeyboardType::kDefault;
    }
}

ReturnKeyType returnKeyForType(int returnType)
{
    switch (returnType)
    {
    case kKeyboardReturnTypeDone:
        return ReturnKeyType::kDone;
    case kKeyboardReturnTypeSend:
        return ReturnKeyType::kSend;
    case kKeyboardReturnTypeSearch:
        return ReturnKeyType::kSearch;
    case kKeyboardReturnTypeGo:
        return ReturnKeyType::kGo;
    default:
        return ReturnKeyType::kDefault;
    }
}

// Scripts receive these names, and returnKeyForType maps the same values to keys, so a new return
// type needs a case in both; without one it sends "return".
const char* returnEventForType(int returnType)
{
    switch (returnType)
    {
    case kKeyboardReturnTypeDone:
        return "returnDone";
    case kKeyboardReturnTypeSend:
        return "returnSend";
    case kKeyboardReturnTypeSearch:
        return "returnSearch";
    case kKeyboardReturnTypeGo:
        return "returnGo";
    default:
        return "return";
    }
}

} // namespace

SGEditBoxImplLinux::SGEditBoxImplLinux(SGEditBox* editBox) : SGEditBoxImpl(editBox)
{
}

SGEditBoxImplLinux::~SGEditBoxImplLinux() = default;

bool SGEditBoxImplLinux::createNativeField(const SGSize& size)
{
    const SGPoint scale = viewScale();
    m_textField = std::make_unique<EditBoxTextField>(
        SGPoint(), SGSize(size.width * scale.x, size.height * scale.y));
    m_textField->setDelegate(this);

    // A new box is empty, so the placeholder is the one label that starts visible.
    m_textLabel.reset(createLabel(kWhite, false));
    m_placeholderLabel.reset(createLabel(kPlaceholderColor, true));
    m_fieldLabel.reset(createLabel(kWhite, false));
    if (m_textLabel.get() == nullptr || m_placeholderLabel.get() == nullptr ||
        m_fieldLabel.get() == nullptr)
    {
        return false;
    }
    // Two thirds of the box height, cut to a whole number: a height of 40 gives 26.
    const int fontSize = static_cast<int>(size.height * 2.0f / 3.0f);
    setFont(m_textField->getFontName().c_str(), fontSize);
    setPlaceholderFont(m_textField->getFontName().c_str(), fontSize);
    setContentSize(size);
    return true;
}

SGLabelTTF* SGEditBoxImplLinux::createLabel(const sgColor3B& color, bool isVisible)
{
    SGLabelTTF* label = SGLabelTTF::create("", "", 0.0f);
    if (label == nullptr)
    {
        return nullptr;
    }
    label->setAnchorPoint(SGPoint(0.0f, 0.5f));
    label->setColor(color);
    label->setVisible(isVisible);
    m_editBox->addChild(label, kLabelZOrder);
    return label;
}

// The labels take points, since the view scales them when drawing, and the field takes pixels. At
// a scale of 2 a size of 20 gives the field 40 and the labels 20.
void SGEditBoxImplLinux::setFont(const char* fontName, int fontSize)
{
    m_textField->setFont(fontName, static_cast<float>(fontSize) * viewScale().x);
    for (SGLabelTTF* label : {m_textLabel.get(), m_placeholderLabel.get(), m_fieldLabel.get()})
    {
        label->setFontName(fontName);
        label->setFontSize(static_cast<float>(fontSize));
    }
}

void SGEditBoxImplLinux::setFontColor(const sgColor3B& color)
{
    m_textField->setTextColor(color);
    m_textLabel->setColor(color);
    showFieldText();
}

void SGEditBoxImplLinux::setPlaceholderFont(const char* /*fontName*/, int /*fontSize*/)
{
    // The placeholder keeps the text's font, as the field draws both alike.
}

void SGEditBoxImplLinux::setPlaceholderFontColor(const sgColor3B& color)
{
    m_placeholderLabel->setColor(color);
    showFieldText();
}

void SGEditBoxImplLinux::setInputMode(int inputMode)
{
    m_textField->setKeyboardType(keyboardTypeForMode(inputMode));
}

void SGEditBoxImplLinux::setInputFlag(int inputFlag)
{
    // Each flag switches one aid on; none switches another off.
    switch (inputFlag)
    {
    case kEditBoxInputFlagPassword:
        m_textField->setSecureTextEntry(true);
        break;
    case kEditBoxInputFlagSensitive:
        m_textField->setAutocorrectionOff(true);
        break;
    case kEditBoxInputFlagInitialCapsWord:
        m_textField->setAutocapitalizationType(AutocapitalizationType::kWords);
        break;
    case kEditBoxInputFlagInitialCapsSentence:
        m_textField->setAutocapitalizationType(AutocapitalizationType::kSentences);
        break;
    case kEditBoxInputFlagInitialCapsAllCharacters:
        m_textField->setAutocapitalizationType(AutocapitalizationType::kAllCharacters);
        break;
    default:
        break;
    }
}

// Applies to later edits; text already in the field is not shortened.
void SGEditBoxImplLinux::setMaxLength(int maxLength)
{
    m_maxTextLength = maxLength;
}

int SGEditBoxImplLinux::getMaxLength()
{
    return m_maxTextLength;
}

void SGEditBoxImplLinux::setReturnType(int returnType)
{
    m_textField->setReturnKeyType(returnKeyForType(returnType));
}

bool SGEditBoxImplLinux::isEditState()
{
    return m_textField->isFirstResponder();
}

// The text must not be null; the box filters that out. A hidden field means the box is idle, so
// the idle labels change at once; during editing they stay off and finishEditing brings them up to
// date.
void SGEditBoxImplLinux::setText(const char* text)
{
    m_textField->setText(text);
    if (m_textField->isHidden())
    {
        showInactiveText(text);
        const bool isEmpty = text[0] == '\0';
        m_textLabel->setVisible(!isEmpty);
        m_placeholderLabel->setVisible(isEmpty);
    }
    showFieldText();
}

const char* SGEditBoxImplLinux::getText()
{
    return m_textField->getText().c_str();
}

void SGEditBoxImplLinux::setPlaceHolder(const char* text)
{
    m_textField->setPlaceholder(text);
    m_placeholderLabel->setString(text);
    showFieldText();
}

void SGEditBoxImplLinux::doAnimationWhenKeyboardMove(float /*duration*/, float /*distance*/)
{
    // A desktop keyboard covers nothing: the view stays where it is.
}

void SGEditBoxImplLinux::openKeyboard()
{
    m_textLabel->setVisible(false);
    m_placeholderLabel->setVisible(false);
    // Unhidden before becomeFirstResponder, because that sends "began": a handler that sets text
    // then changes the field label without turning the idle labels on.
    m_textField->setHidden(false);
    showFieldText();
    m_fieldLabel->setVisible(true);
    // A refusal would otherwise leave the box showing its editing label with no input;
    // finishEditing restores the idle labels.
    if (!m_textField->becomeFirstResponder())
    {
        finishEditing();
    }
}

// While editing, this leads through the field's detach to textFieldDidEndEditing; otherwise the
// field returns at once.
void SGEditBoxImplLinux::closeKeyboard()
{
    m_textField->resignFirstResponder();
}

void SGEditBoxImplLinux::setPosition(const SGPoint& position)
{
    m_position = position;
    placeNativeField();
}

void SGEditBoxImplLinux::setVisible(bool /*visible*/)
{
    // The labels are the box's children and follow its visibility.
}

void SGEditBoxImplLinux::setContentSize(const SGSize& size)
{
    m_contentSize = size;
    placeLabels();
    const SGPoint scale = viewScale();
    m_textField->setSize(SGSize(size.width * scale.x, size.height * scale.y));
}

// The field's origin depends on the box's transform, which the anchor point changes, so the field
// is placed again at the unchanged position.
void SGEditBoxImplLinux::setAnchorPoint(const SGPoint& anchorPoint)
{
    m_anchorPoint = anchorPoint;
    setPosition(m_position);
}

void SGEditBoxImplLinux::visit()
{
    // The field's line is a label of the box, drawn with its children.
}

// The world transform includes the parents, so a place computed before the box joined the scene
// may be out of date.
void SGEditBoxImplLinux::onEnter()
{
    placeNativeField();
    showInactiveText(getText());
}

void SGEditBoxImplLinux::finishEditing()
{
    m_textField->setHidden(true);
    m_fieldLabel->setVisible(false);
    const bool isEmpty = m_textField->getText().empty();
    m_textLabel->setVisible(!isEmpty);
    m_placeholderLabel->setVisible(isEmpty);
    if (!isEmpty)
    {
        showInactiveText(getText());
    }
}

EditBoxTextField* SGEditBoxImplLinux::getTextField() const
{
    return m_textField.get();
}

SGLabelTTF* SGEditBoxImplLinux::getTextLabel() const
{
    return m_textLabel.get();
}

SGLabelTTF* SGEditBoxImplLinux::getPlaceholderLabel() const
{
    return m_placeholderLabel.get();
}

SGLabelTTF* SGEditBoxImplLinux::getFieldLabel() const
{
    return m_fieldLabel.get();
}

bool SGEditBoxImplLinux::textFieldShouldBeginEditing()
{
    m_editBox->sendScriptEditBoxEvent("began");
    return true;
}

bool SGEditBoxImplLinux::shouldChangeCharacters(int /*start*/, int length,
                                                int replacementLength)
{
    if (m_maxTextLength < 0)
    {
        return true;
    }
    // The field still holds the old text here. With a maximum of 5 and 4 units present, replacing
    // 1 unit by 2 gives 4 - 1 + 2 = 5 and passes; by 3 it gives 6 and the whole edit is refused,
    // not shortened.
    return m_textField->getTextLength() - length + replacementLength <= m_maxTextLength;
}

void SGEditBoxImplLinux::textChanged()
{
    // Refreshed first, so that a handler that sets text in reply has the last word on the label.
    showFieldText();
    m_editBox->sendScriptEditBoxEvent("changed");
}

bool SGEditBoxImplLinux::textFieldShouldReturn()
{
    m_textField->resignFirstResponder();
    return false;
}

void SGEditBoxImplLinux::textFieldDidEndEditing()
{
    setText(getText());
    // The return event goes out however editing ended, also without the return key. finishEditing
    // comes last, so text that a handler sets during these events is what the idle labels show.
    m_editBox->sendScriptEditBoxEvent(returnEventForType(m_editBox->getReturnType()));
    m_editBox->sendScriptEditBoxEvent("ended");
    finishEditing();
}

void SGEditBoxImplLinux::placeNativeField()
{
    if (m_textField == nullptr)
    {
        return;
    }
    const SGRect world = applyAffineTransformToRect(
        SGRect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height),
        m_editBox->nodeToWorldTransform());
    SGEGLViewProtocol* view = currentView();
    if (view == nullptr)
    {
        // Without a view there is nothing to convert by: the corner stays in points with y counted
        // upwards.
        m_textField->setOrigin(SGPoint(world.getMinX(), world.getMaxY()));
        return;
    }
    // The top-left corner in GL pixels, then measured from the window's top edge.
    const SGRect& viewport = view->getViewPortRect();
    // World y grows upwards and the field's y downwards. With a scale of 2, a viewport origin of 0
    // and a frame 600 high, a top edge at 100 points is pixel 200 from below and 400 from the top.
    const float x = world.getMinX() * view->getScaleX() + viewport.origin.x;
    const float y = world.getMaxY() * view->getScaleY() + viewport.origin.y;
    m_textField->setOrigin(SGPoint(x, view->getFrameSize().height - y));
}

void SGEditBoxImplLinux::placeLabels()
{
    const SGPoint position(kTextInset, m_contentSize.height * 0.5f);
    for (SGLabelTTF* label : {m_textLabel.get(), m_placeholderLabel.get(), m_fieldLabel.get()})
    {
        label->setPosition(position);
        label->setAnchorPoint(SGPoint(0.0f, 0.5f));
    }
}

std::string SGEditBoxImplLinux::displayedText(const std::string& text) const
{
    if (!m_textField->isSecureTextEntry())
    {
        return text;
    }
    std::string bullets;
    // A bullet is 3 bytes long in UTF-8, so "abc" needs room for 9.
    bullets.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i)
    {
        bullets += kBullet;
    }
    return bullets;
}

void SGEditBoxImplLinux::showInactiveText(const char* text)
{
    const std::string shown =
        m_textField->isSecureTextEntry() ? displayedText(text) : m_textField->getText();
    m_textLabel->setString(shown.c_str());
    // A text wider than the box shows its start only.
    const float maxWidth = m_editBox->getContentSize().width - kTextRightMargin;
    // Read after setString, so the rectangle is that of the new text. Narrowing it cuts the drawn
    // part on the right and does not scale the glyphs.
    SGRect rect = m_textLabel->getTextureRect();
    if (rect.size.width > maxWidth)
    {
        rect.size.width = maxWidth;
        m_textLabel->setTextureRect(rect);
    }
}

void SGEditBoxImplLinux::showFieldText()
{
    if (m_fieldLabel.get() == nullptr)
    {
        return;
    }
    const std::string& text = m_textField->getText();
    if (text.empty())
    {
        m_fieldLabel->setString(m_textField->getPlaceholder().c_str());
        // The field label stands in for both idle labels, so it takes the placeholder's colour
        // along with its text.
        m_fieldLabel->setColor(m_placeholderLabel->getColor());
        return;
    }
    m_fieldLabel->setString(displayedText(text).c_str());
    m_fieldLabel->setColor(m_textField->getTextColor());
}

} // namespace engine2d::extension
