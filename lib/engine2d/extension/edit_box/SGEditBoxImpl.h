#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <string>

namespace engine2d::extension
{

class SGEditBox;

// The platform half of an edit box: the text field it edits in and the labels that show its
// text while it does not. The box forwards its settings and node changes here.
class SGEditBoxImpl
{
public:
    explicit SGEditBoxImpl(SGEditBox* editBox) : m_editBox(editBox)
    {
    }
    virtual ~SGEditBoxImpl() = default;
    SGEditBoxImpl(const SGEditBoxImpl&) = delete;
    SGEditBoxImpl& operator=(const SGEditBoxImpl&) = delete;

    // Makes the text field and the labels for a box of that size; false when it cannot.
    virtual bool createNativeField(const SGSize& size) = 0;
    virtual void setFont(const char* fontName, int fontSize) = 0;
    virtual void setFontColor(const sgColor3B& color) = 0;
    virtual void setPlaceholderFont(const char* fontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const sgColor3B& color) = 0;
    virtual void setInputMode(int inputMode) = 0;
    virtual void setInputFlag(int inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(int returnType) = 0;
    virtual bool isEditState() = 0;
    virtual void setText(const char* text) = 0;
    // UTF-8.
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* text) = 0;
    // A negative distance moves the view back.
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const SGPoint& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const SGSize& size) = 0;
    virtual void setAnchorPoint(const SGPoint& anchorPoint) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    // Editing ended: the field hides and the labels show the text or the placeholder.
    virtual void finishEditing() = 0;

    SGEditBox* getEditBox() const
    {
        return m_editBox;
    }

protected:
    SGEditBox* m_editBox;
};

} // namespace engine2d::extension
