/*
 * Holds a line of text being edited and passes it between the input method dispatcher and a
 * delegate. becomeFirstResponder asks the delegate, raises m_isFirstResponder and attaches; the
 * dispatcher's callbacks then open the keyboard and give the view the input rectangle. Typed text,
 * backspace and replacements meet in replaceCharacters, which checks the range, asks the delegate,
 * stores the result as UTF-8 and tells the delegate. Editing ends in didDetachWithIME, whichever
 * side began the detach. The delegate is a plain pointer, not owned, and must stay valid while it
 * is set.
 */
#include "extension/edit_box/EditBoxTextField.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/support/utf16_text.h"
#include "core/support/utf_conversion.h"
#include "core/view/SGEGLViewProtocol.h"

namespace engine2d::extension
{

namespace
{

SGEGLViewProtocol* currentView()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getOpenGLView() : nullptr;
}

void setKeyboardOpen(bool isOpen)
{
    if (SGEGLViewProtocol* view = currentView())
    {
        view->setIMEKeyboardState(isOpen);
    }
}

bool isTrailingSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

EditBoxTextField::EditBoxTextField(const SGPoint& origin, const SGSize& size)
    : m_origin(origin), m_size(size)
{
}

EditBoxTextField::~EditBoxTextField()
{
    // The box goes while editing: the keyboard closes, but nobody is left to hear of it.
    if (m_isFirstResponder)
    {
        m_delegate = nullptr;
        // Runs here because a base class destructor would no longer reach this class's
        // didDetachWithIME, which closes the keyboard.
        resignFirstResponder();
    }
}

void EditBoxTextField::setDelegate(EditBoxTextFieldDelegate* delegate)
{
    m_delegate = delegate;
}

bool EditBoxTextField::becomeFirstResponder()
{
    if (m_isFirstResponder)
    {
        return true;
    }
    // Asked before any state changes, so a refusal leaves nothing to undo.
    if (m_delegate != nullptr && !m_delegate->textFieldShouldBeginEditing())
    {
        return false;
    }
    // Raised before attaching, since canAttachWithIME answers with this flag and placeTextInput,
    // run by didAttachWithIME, does nothing without it.
    m_isFirstResponder = true;
    if (!attachWithIME())
    {
        SGLogError("edit box text field: the input method refused to attach it");
        m_isFirstResponder = false;
        return false;
    }
    return true;
}

void EditBoxTextField::resignFirstResponder()
{
    if (!m_isFirstResponder)
    {
        return;
    }
    // Detaching ends the editing in didDetachWithIME; a field the dispatcher no longer holds
    // ends it here.
    if (!detachWithIME() && m_isFirstResponder)
    {
        // The flag test in the condition keeps the delegate from hearing of the end twice when
        // didDetachWithIME has already run.
        didDetachWithIME();
    }
}

bool EditBoxTextField::isFirstResponder() const
{
    return m_isFirstResponder;
}

void EditBoxTextField::typeText(const std::string& text)
{
    if (text == "\n")
    {
        pressReturn();
        return;
    }
    replaceCharacters(getTextLength(), 0, text);
}

// Works on a UTF-16 copy, because start and length count units while m_text is UTF-8. m_text
// changes only after the range, the delegate and the conversion back have accepted the edit, so a
// refused one leaves the old text whole.
void EditBoxTextField::replaceCharacters(int start, int length, const std::string& replacement)
{
    std::u16string current;
    std::u16string inserted;
    // Ill-formed UTF-8, which no keyboard types, changes nothing.
    if (!m_isFirstResponder || !utf8ToUtf16String(m_text.c_str(), current) ||
        !utf8ToUtf16String(replacement.c_str(), inserted))
    {
        return;
    }
    const int total = static_cast<int>(current.size());
    // Comparing length with total - start avoids the overflow that start + length could give. With
    // 5 units and start 3, a length of 2 passes and 3 is refused; start 5 with length 0 is an
    // append.
    if (start < 0 || length < 0 || start > total || length > total - start)
    {
        SGLogError("edit box text field: replacement of %d units at %d lies outside %d units",
                    length, start, total);
        return;
    }
    if (m_delegate != nullptr &&
        !m_delegate->shouldChangeCharacters(start, length, static_cast<int>(inserted.size())))
    {
        return;
    }
    current.replace(static_cast<size_t>(start), static_cast<size_t>(length), inserted);
    std::string text;
    if (!current.empty() && !convertUtf16ToUtf8String(current, text))
    {
        return;
    }
    m_text = text;
    if (m_delegate != nullptr)
    {
        m_delegate->textChanged();
    }
}

void EditBoxTextField::deleteBackward()
{
    std::u16string current;
    if (!m_isFirstResponder || !utf8ToUtf16String(m_text.c_str(), current) || current.empty())
    {
        return;
    }
    // A character outside the basic plane takes two units; both go.
    int length = 1;
    // For a letter followed by an emoji of two units the text has 3; the last is a trailing
    // surrogate, so 2 units from position 1 are replaced and the letter stays.
    if (current.size() >= 2 && isTrailingSurrogate(current.back()))
    {
        length = 2;
    }
    replaceCharacters(static_cast<int>(current.size()) - length, length, "");
}

void EditBoxTextField::pressReturn()
{
    if (m_isFirstResponder && m_delegate != nullptr)
    {
        m_delegate->textFieldShouldReturn();
    }
}

bool EditBoxTextField::isHidden() const
{
    return m_isHidden;
}

void EditBoxTextField::setHidden(bool hidden)
{
    m_isHidden = hidden;
}

const std::string& EditBoxTextField::getText() const
{
    return m_text;
}

// Converts the text on each call. A precomposed accented letter counts 1 though it takes 2 bytes
// or more in UTF-8; an emoji outside the basic plane counts 2.
int EditBoxTextField::getTextLength() const
{
    std::u16string units;
    return utf8ToUtf16String(m_text.c_str(), units) ? static_cast<int>(units.size()) : 0;
}

// Bypasses the delegate: no length check and no textChanged, unlike the edits a keyboard makes.
void EditBoxTextField::setText(const std::string& text)
{
    m_text = text;
}

const std::string& EditBoxTextField::getPlaceholder() const
{
    return m_placeholder;
}

void EditBoxTextField::setPlaceholder(const std::string& text)
{
    m_placeholder = text;
}

const std::string& EditBoxTextField::getFontName() const
{
    return m_fontName;
}

float EditBoxTextField::getFontSize() const
{
    return m_fontSize;
}

void EditBoxTextField::setFont(const std::string& name, float size)
{
    m_fontName = name;
    m_fontSize = size;
}

const sgColor3B& EditBoxTextField::getTextColor() const
{
    return m_textColor;
}

void EditBoxTextField::setTextColor(const sgColor3B& color)
{
    m_textColor = color;
}

bool EditBoxTextField::isSecureTextEntry() const
{
    return m_isSecure;
}

void EditBoxTextField::setSecureTextEntry(bool secure)
{
    m_isSecure = secure;
}

bool EditBoxTextField::isAutocorrectionOff() const
{
    return m_isAutocorrectionOff;
}

void EditBoxTextField::setAutocorrectionOff(bool off)
{
    m_isAutocorrectionOff = off;
}

AutocapitalizationType EditBoxTextField::getAutocapitalizationType() const
{
    return m_autocapitalization;
}

void EditBoxTextField::setAutocapitalizationType(AutocapitalizationType type)
{
    m_autocapitalization = type;
}

KeyboardType EditBoxTextField::getKeyboardType() const
{
    return m_keyboardType;
}

void EditBoxTextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
}

ReturnKeyType EditBoxTextField::getReturnKeyType() const
{
    return m_returnKeyType;
}

void EditBoxTextField::setReturnKeyType(ReturnKeyType type)
{
    m_returnKeyType = type;
}

const SGPoint& EditBoxTextField::getOrigin() const
{
    return m_origin;
}

void EditBoxTextField::setOrigin(const SGPoint& origin)
{
    m_origin = origin;
    placeTextInput();
}

const SGSize& EditBoxTextField::getSize() const
{
    return m_size;
}

void EditBoxTextField::setSize(const SGSize& size)
{
    m_size = size;
    placeTextInput();
}

// setOrigin and setSize call this, so the view's rectangle follows a box that moves during
// editing; otherwise the new frame is just stored until didAttachWithIME sends it.
void EditBoxTextField::placeTextInput()
{
    SGEGLViewProtocol* view = currentView();
    if (m_isFirstResponder && view != nullptr)
    {
        view->setIMETextInputRect(SGRect(m_origin.x, m_origin.y, m_size.width, m_size.height));
    }
}

bool EditBoxTextField::canAttachWithIME()
{
    return m_isFirstResponder;
}

void EditBoxTextField::didAttachWithIME()
{
    setKeyboardOpen(true);
    placeTextInput();
}

bool EditBoxTextField::canDetachWithIME()
{
    return true;
}

void EditBoxTextField::didDetachWithIME()
{
    // Reached from resignFirstResponder, from another field taking the input and from the
    // view letting the field go for a touch elsewhere: each ends the editing.
    m_isFirstResponder = false;
    // The flag is already down, so a delegate that calls resignFirstResponder while hearing of the
    // end returns at once instead of ending twice.
    setKeyboardOpen(false);
    if (m_delegate != nullptr)
    {
        m_delegate->textFieldDidEndEditing();
    }
}

void EditBoxTextField::insertText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
    {
        return;
    }
    typeText(std::string(text, static_cast<size_t>(length)));
}

std::string EditBoxTextField::getContentText()
{
    return m_text;
}

} // namespace engine2d::extension
