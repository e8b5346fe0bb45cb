/*
 * Keeps the typed text in m_inputText and hands the base label a string derived from it: the text
 * itself, one bullet per byte, or the placeholder when there is no input. Typed and deleted text
 * arrives through insertText and deleteBackward, which offer the edit to the delegate first and
 * then change the input, normally through setString. That keeps the input, the shown string and
 * the character count in step, so code that changes m_inputText directly must update the other two
 * itself. Attaching and detaching go through the IME base class, and the on-screen keyboard
 * follows only when it reports success.
 */
#include "core/label_nodes/SGTextFieldTTF.h"

#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/support/utf8_text.h"
#include "core/view/SGEGLViewProtocol.h"

#include <cstring>

namespace engine2d
{

namespace
{

// "•", shown for every byte of a secure entry.
constexpr const char* kBullet = "\xE2\x80\xA2";

// Runs after initialisation with empty text, so the input is still empty and setPlaceHolder shows
// the placeholder at once. A null field passes through, and a null placeholder leaves the label
// empty.
SGTextFieldTTF* withPlaceHolder(SGTextFieldTTF* field, const char* placeholder)
{
    if (field != nullptr && placeholder != nullptr)
    {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

// Does nothing while there is no director or no view, so attaching still succeeds without a
// keyboard to show.
void setKeyboardState(bool isOpen)
{
    SGDirector* director = SGDirector::currentDirector();
    if (director != nullptr && director->getOpenGLView() != nullptr)
    {
        director->getOpenGLView()->setIMEKeyboardState(isOpen);
    }
}

} // namespace

SGTextFieldTTF::SGTextFieldTTF() = default;

SGTextFieldTTF::~SGTextFieldTTF() = default;

SGTextFieldTTF* SGTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder,
                                                         const SGSize& dimensions,
                                                         SGTextAlignment alignment,
                                                         const char* fontName, float fontSize)
{
    SGTextFieldTTF* field = createInitialised<SGTextFieldTTF>(
        [&](SGTextFieldTTF* made)
        { return made->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize); });
    return withPlaceHolder(field, placeholder);
}

SGTextFieldTTF* SGTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder,
                                                         const char* fontName, float fontSize)
{
    SGTextFieldTTF* field = createInitialised<SGTextFieldTTF>(
        [&](SGTextFieldTTF* made) { return made->initWithString("", fontName, fontSize); });
    return withPlaceHolder(field, placeholder);
}

bool SGTextFieldTTF::initWithPlaceHolder(const char* placeholder, const SGSize& dimensions,
                                         SGTextAlignment alignment, const char* fontName,
                                         float fontSize)
{
    // Null keeps the placeholder already held instead of clearing it, unlike setPlaceHolder.
    if (placeholder != nullptr)
    {
        m_placeHolder = placeholder;
    }
    return SGLabelTTF::initWithString(m_placeHolder.c_str(), fontName, fontSize, dimensions,
                                      alignment);
}

bool SGTextFieldTTF::initWithPlaceHolder(const char* placeholder, const char* fontName,
                                         float fontSize)
{
    if (placeholder != nullptr)
    {
        m_placeHolder = placeholder;
    }
    return SGLabelTTF::initWithString(m_placeHolder.c_str(), fontName, fontSize);
}

bool SGTextFieldTTF::attachWithIME()
{
    const bool isAttached = SGIMEDelegate::attachWithIME();
    if (isAttached)
    {
        setKeyboardState(true);
    }
    return isAttached;
}

bool SGTextFieldTTF::detachWithIME()
{
    const bool isDetached = SGIMEDelegate::detachWithIME();
    if (isDetached)
    {
        setKeyboardState(false);
    }
    return isDetached;
}

SGTextFieldDelegate* SGTextFieldTTF::getDelegate() const
{
    return m_delegate;
}

void SGTextFieldTTF::setDelegate(SGTextFieldDelegate* delegate)
{
    m_delegate = delegate;
}

int SGTextFieldTTF::getCharCount() const
{
    return m_charCount;
}

const sgColor3B& SGTextFieldTTF::getColorSpaceHolder() const
{
    return m_colorSpaceHolder;
}

void SGTextFieldTTF::setColorSpaceHolder(const sgColor3B& color)
{
    m_colorSpaceHolder = color;
}

void SGTextFieldTTF::setPlaceHolder(const char* text)
{
    m_placeHolder = text != nullptr ? text : "";
    // With input present the label is left alone; the new placeholder appears once the input is
    // emptied.
    if (m_inputText.empty())
    {
        SGLabelTTF::setString(m_placeHolder.c_str());
    }
}

const char* SGTextFieldTTF::getPlaceHolder() const
{
    return m_placeHolder.c_str();
}

void SGTextFieldTTF::setSecureTextEntry(bool isSecure)
{
    if (isSecure != m_isSecureTextEntry)
    {
        m_isSecureTextEntry = isSecure;
        // Setting the same text again rebuilds the shown string under the new mode. The copy keeps
        // the argument from pointing into m_inputText, which setString overwrites.
        const std::string text = m_inputText;
        setString(text.c_str());
    }
}

bool SGTextFieldTTF::isSecureTextEntry() const
{
    return m_isSecureTextEntry;
}

void SGTextFieldTTF::setString(const char* text)
{
    m_inputText = text != nullptr ? text : "";
    std::string shown;
    if (m_isSecureTextEntry)
    {
        // One bullet per byte, not per character: editors measure masked text that way.
        for (size_t i = 0; i < m_inputText.size(); ++i)
        {
            shown += kBullet;
        }
    }
    else
    {
        shown = m_inputText;
    }
    // The call is qualified because a plain setString would call this override again. For a secure
    // "é", two bytes long, the label gets two bullets while the count below becomes 1.
    SGLabelTTF::setString(m_inputText.empty() ? m_placeHolder.c_str() : shown.c_str());
    m_charCount = utf8CharCount(m_inputText);
}

// Gives the real input, never the bullets or the placeholder. The pointer holds only until the
// input next changes.
const char* SGTextFieldTTF::getString()
{
    return m_inputText.c_str();
}

void SGTextFieldTTF::draw()
{
    // A delegate answering true takes over the drawing, so the label draws nothing itself.
    if (m_delegate != nullptr && m_delegate->onTextFieldDraw(this))
    {
        return;
    }
    if (!m_inputText.empty())
    {
        SGLabelTTF::draw();
        return;
    }
    // Held by value so that setColor cannot change it before it is restored. The placeholder
    // colour thus lasts for this draw only, and getColor keeps reporting the text's own colour.
    const sgColor3B color = getColor();
    setColor(m_colorSpaceHolder);
    SGLabelTTF::draw();
    setColor(color);
}

bool SGTextFieldTTF::canAttachWithIME()
{
    // The delegate's true means refuse, hence the negation; without a delegate the step is
    // allowed.
    return m_delegate == nullptr || !m_delegate->onTextFieldAttachWithIME(this);
}

bool SGTextFieldTTF::canDetachWithIME()
{
    return m_delegate == nullptr || !m_delegate->onTextFieldDetachWithIME(this);
}

void SGTextFieldTTF::insertText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
    {
        return;
    }
    std::string inserted(text, static_cast<size_t>(length));
    const size_t lineFeed = inserted.find('\n');
    // Only the part before the first line feed is inserted: "ab\ncd" adds "ab", then ends editing,
    // and "cd" is dropped. A lone "\n" inserts nothing and goes straight to the line feed step.
    if (lineFeed != std::string::npos)
    {
        inserted.resize(lineFeed);
    }
    if (!inserted.empty())
    {
        if (m_delegate != nullptr && m_delegate->onTextFieldInsertText(
                                         this, inserted.c_str(), static_cast<int>(inserted.size())))
        {
            return;
        }
        const std::string text2 = m_inputText + inserted;
        setString(text2.c_str());
    }
    if (lineFeed == std::string::npos)
    {
        return;
    }
    // The line feed is offered separately, after the text; answering true keeps the field
    // attached.
    if (m_delegate != nullptr && m_delegate->onTextFieldInsertText(this, "\n", 1))
    {
        return;
    }
    detachWithIME();
}

void SGTextFieldTTF::deleteBackward()
{
    if (m_inputText.empty())
    {
        return;
    }
    // The last character goes whole: its lead byte and any continuation bytes.
    size_t deleted = 1;
    // For "a" followed by "é" (61 C3 A9), A9 is a continuation byte, so deleted becomes 2; C3 is
    // not, so the loop stops and "a" remains. The size check ends the loop at the start of the
    // text.
    while (deleted < m_inputText.size() &&
           isUtf8Continuation(
               static_cast<unsigned char>(m_inputText[m_inputText.size() - deleted])))
    {
        ++deleted;
    }
    // The delegate sees the bytes about to go while they are still in m_inputText, so the pointer
    // is good only until the input changes.
    if (m_delegate != nullptr &&
        m_delegate->onTextFieldDeleteBackward(
            this, m_inputText.c_str() + m_inputText.size() - deleted, static_cast<int>(deleted)))
    {
        return;
    }
    if (m_inputText.size() > deleted)
    {
        const std::string rest = m_inputText.substr(0, m_inputText.size() - deleted);
        setString(rest.c_str());
        return;
    }
    // Nothing is left, so the placeholder returns and the count is reset by hand, as setString
    // would do for empty text.
    m_inputText.clear();
    m_charCount = 0;
    SGLabelTTF::setString(m_placeHolder.c_str());
}

std::string SGTextFieldTTF::getContentText()
{
    return m_inputText;
}

} // namespace engine2d
