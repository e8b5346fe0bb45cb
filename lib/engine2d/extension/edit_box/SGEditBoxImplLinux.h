#pragma once

#include "core/base/Retained.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "extension/edit_box/EditBoxTextField.h"
#include "extension/edit_box/SGEditBoxImpl.h"

#include <memory>

namespace engine2d::extension
{

// The edit box's platform half on Linux: a text field fed by the engine's input method (SDL2
// text input in a window), kept over the box in window pixels, and three labels that are the
// box's children: the text and the placeholder shown while not editing, and the field's own
// line drawn in their place while editing. A desktop keyboard covers nothing, so the view
// never moves out of its way.
class SGEditBoxImplLinux : public SGEditBoxImpl, private EditBoxTextFieldDelegate
{
public:
    // Inset of the labels from the box's left edge, and what a shown text leaves free at its
    // right, in points.
    static constexpr float kTextInset = 5.0f;
    static constexpr float kTextRightMargin = 10.0f;
    // The placeholder's colour.
    static constexpr sgColor3B kPlaceholderColor{166, 166, 166};

    explicit SGEditBoxImplLinux(SGEditBox* editBox);
    ~SGEditBoxImplLinux() override;

    bool createNativeField(const SGSize& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const sgColor3B& color) override;
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const sgColor3B& color) override;
    void setInputMode(int inputMode) override;
    void setInputFlag(int inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override;
    void setReturnType(int returnType) override;
    bool isEditState() override;
    void setText(const char* text) override;
    const char* getText() override;
    void setPlaceHolder(const char* text) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const SGPoint& position) override;
    void setVisible(bool visible) override;
    void setContentSize(const SGSize& size) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void finishEditing() override;

    // The field the box types through (tests type into it); null before createNativeField.
    EditBoxTextField* getTextField() const;
    SGLabelTTF* getTextLabel() const;
    SGLabelTTF* getPlaceholderLabel() const;
    SGLabelTTF* getFieldLabel() const;

private:
    bool textFieldShouldBeginEditing() override;
    bool shouldChangeCharacters(int start, int length, int replacementLength) override;
    void textChanged() override;
    bool textFieldShouldReturn() override;
    void textFieldDidEndEditing() override;

    SGLabelTTF* createLabel(const sgColor3B& color, bool isVisible);
    void placeNativeField();
    void placeLabels();
    void showInactiveText(const char* text);
    void showFieldText();
    // The text as a secure field shows it: one bullet per byte.
    std::string displayedText(const std::string& text) const;

    Retained<SGLabelTTF> m_textLabel;
    Retained<SGLabelTTF> m_placeholderLabel;
    Retained<SGLabelTTF> m_fieldLabel;
    SGSize m_contentSize;
    SGPoint m_position;
    SGPoint m_anchorPoint{0.5f, 0.5f};
    std::unique_ptr<EditBoxTextField> m_textField;
    int m_maxTextLength = -1;
};

} // namespace engine2d::extension
