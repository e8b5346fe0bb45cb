#pragma once

#include "core/input/SGIMEDelegate.h"
#include "core/label_nodes/SGLabelTTF.h"

#include <string>

namespace engine2d
{

class SGTextFieldTTF;

// Watches a text field's edits; each answer of true refuses that step.
class SGTextFieldDelegate
{
public:
    virtual ~SGTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(SGTextFieldTTF* sender)
    {
        return false;
    }
    virtual bool onTextFieldDetachWithIME(SGTextFieldTTF* sender)
    {
        return false;
    }
    virtual bool onTextFieldInsertText(SGTextFieldTTF* sender, const char* text, int length)
    {
        return false;
    }
    virtual bool onTextFieldDeleteBackward(SGTextFieldTTF* sender, const char* deletedText,
                                           int length)
    {
        return false;
    }
    virtual bool onTextFieldDraw(SGTextFieldTTF* sender)
    {
        return false;
    }
};

// A system-font label that takes keyboard text while attached to the IME: it shows a
// placeholder in its own colour while empty, can mask its content with bullets, and ends
// editing at a line feed. Main thread.
class SGTextFieldTTF : public SGLabelTTF, public SGIMEDelegate
{
public:
    SGTextFieldTTF();
    ~SGTextFieldTTF() override;

    // Autoreleased; null when the label cannot be initialised.
    static SGTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder,
                                                    const SGSize& dimensions,
                                                    SGTextAlignment alignment, const char* fontName,
                                                    float fontSize);
    static SGTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                    float fontSize);

    bool initWithPlaceHolder(const char* placeholder, const SGSize& dimensions,
                             SGTextAlignment alignment, const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // Attaching shows the keyboard, detaching hides it.
    bool attachWithIME() override;
    bool detachWithIME() override;

    SGTextFieldDelegate* getDelegate() const;
    // Not retained.
    void setDelegate(SGTextFieldDelegate* delegate);
    // Code points of the input text.
    int getCharCount() const;
    const sgColor3B& getColorSpaceHolder() const;
    void setColorSpaceHolder(const sgColor3B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const;
    // Masks the input with one bullet per byte of it.
    void setSecureTextEntry(bool isSecure);
    bool isSecureTextEntry() const;

    // The input text; the label shows it (or the placeholder while it is empty).
    void setString(const char* text) override;
    const char* getString() override;
    void draw() override;

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;
    std::string getContentText() override;

private:
    SGTextFieldDelegate* m_delegate = nullptr;
    int m_charCount = 0;
    std::string m_inputText;
    std::string m_placeHolder;
    sgColor3B m_colorSpaceHolder = {127, 127, 127};
    bool m_isSecureTextEntry = false;
};

} // namespace engine2d
