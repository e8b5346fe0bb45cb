/*
 * Connects edit boxes to a single on-screen text field that is made when first needed and then
 * reused. Opening copies the box's settings and text into the field; while the user types, the
 * field asks here whether each edit fits and reports it afterwards. Only the return key copies
 * text back to the box, and any other end of editing discards it. The pointer to the current box
 * links these steps, so a box has to call forget before it dies.
 */
#include "gui/editbox/EditBoxDelegate.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/view/SGEGLViewProtocol.h"
#include "gui/editbox/EditBox.h"
#include "gui/editbox/ImeTextField.h"
#include "gui/text/utf8_text.h"

#include <utility>

namespace gui
{

namespace
{

// Share of the view's width the field spans when it is made.
constexpr float kFieldWidthShare = 0.618f;
constexpr float kFieldHeight = 32.0f;
constexpr float kFieldFontSize = 64.0f / 3.0f;
constexpr Color kFieldBackground = {255, 255, 255, 204}; // white at 0.8

engine2d::SGSize getViewFrameSize()
{
    engine2d::SGDirector* director = engine2d::SGDirector::currentDirector();
    if (director != nullptr && director->getOpenGLView() != nullptr)
    {
        return director->getOpenGLView()->getFrameSize();
    }
    return engine2d::SGSize();
}

} // namespace

EditBoxDelegate* EditBoxDelegate::sharedDelegate()
{
    // Never destroyed: its field unregisters from the IME dispatcher, which may be gone at
    // exit.
    static auto* delegate = new EditBoxDelegate();
    return delegate;
}

// The old field and its view go at once, but the new factory runs only at the next openKeyboard.
// The view goes too, so the next draw clones a layer from the prototype it is given then.
void EditBoxDelegate::setFieldFactory(FieldFactory factory)
{
    EditBoxDelegate* delegate = sharedDelegate();
    delegate->m_current = nullptr;
    delegate->m_field.reset();
    delegate->m_view.reset();
    delegate->m_factory = std::move(factory);
}

void EditBoxDelegate::createField()
{
    if (m_factory)
    {
        m_field = m_factory();
        engine2d::SGLogInfo("edit boxes: typing through the given text field");
    }
    else
    {
        m_field = std::make_unique<ImeTextField>();
        engine2d::SGLogInfo("edit boxes: typing through the input-method text field");
    }
    // The view's frame size is divided by the content scale to get points, while the height
    // constant is already in points. A view 1000 wide at scale 2 gives a field 309 points wide,
    // starting at 95.5, which centres it.
    const engine2d::SGSize frame = getViewFrameSize();
    const float scale = engine2d::RenderServices::current()->getContentScaleFactor();
    const float width = kFieldWidthShare * frame.width;
    m_field->setFrame(engine2d::SGRect((frame.width - width) / 2.0f / scale,
                                       frame.height * 0.25f / scale, width / scale,
                                       kFieldHeight));
    m_field->setFontSize(kFieldFontSize);
    m_field->setTextColor({0, 0, 0, 255});
    m_field->setBackgroundColor(kFieldBackground);
    m_field->setDelegate(this);
}

void EditBoxDelegate::openKeyboard(EditBox* box)
{
    if (!m_field)
    {
        createField();
    }
    // A field that is already editing keeps its box and its typed text; a second box must wait
    // until the keyboard is closed.
    if (m_field->isShown())
    {
        return;
    }
    m_current = box;
    m_field->setSecureTextEntry(box->getPassword());
    m_field->setKeyboardType(box->getNumeric() ? kKeyboardNumbersAndPunctuation
                                               : kKeyboardDefault);
    // Setting the text directly bypasses the delegate, so the box's own text is neither measured
    // against the limit nor filtered here.
    m_field->setText(box->getText());
    m_field->setPlaceholder(box->getPlaceholder());
    m_field->show();
}

void EditBoxDelegate::closeKeyboard()
{
    if (m_field && m_field->isShown())
    {
        m_field->hide();
    }
    // Hiding a shown field already clears this through textFieldDidEndEditing; the line covers a
    // field that was not shown.
    m_current = nullptr;
}

void EditBoxDelegate::forget(EditBox* box)
{
    // Boxes other than the current one leave the editing untouched.
    if (box == m_current)
    {
        closeKeyboard();
    }
}

bool EditBoxDelegate::isEditingIn(const InvalidQueue* host) const
{
    return m_current != nullptr && m_field && m_field->isShown() &&
           m_current->getInvalidQueue() == host;
}

void EditBoxDelegate::drawField(const IRenderBatch& prototype)
{
    if (!m_field)
    {
        return;
    }
    if (!m_view)
    {
        m_view = std::make_unique<TextFieldView>();
    }
    m_view->draw(*m_field, prototype);
}

void EditBoxDelegate::setPosition(const engine2d::SGPoint& origin)
{
    if (m_field)
    {
        engine2d::SGRect frame = m_field->getFrame();
        frame.origin = origin;
        m_field->setFrame(frame);
    }
}

void EditBoxDelegate::setContentSize(const engine2d::SGSize& size)
{
    if (m_field)
    {
        engine2d::SGRect frame = m_field->getFrame();
        frame.size = size;
        m_field->setFrame(frame);
    }
}

bool EditBoxDelegate::shouldChangeCharacters(int, int length, int replacementLength)
{
    if (m_current == nullptr || m_current->getMaxChars() == 0)
    {
        return true;
    }
    std::wstring text;
    utf8ToWide(m_field->getText(), text);
    // Counts wide characters, not UTF-8 bytes, in a signed type so the subtraction cannot wrap.
    // With a limit of 5 and 5 characters present, typing one more gives 6 and is refused.
    const long long after = static_cast<long long>(text.size()) + replacementLength - length;
    return static_cast<long long>(m_current->getMaxChars()) >= after;
}

void EditBoxDelegate::textChanged()
{
    if (m_current == nullptr || !m_current->getNumeric())
    {
        return;
    }
    std::string digits;
    // Going byte by byte is enough, because the bytes of a multi-byte UTF-8 character never equal
    // an ASCII digit: "1é2" becomes "12".
    for (char c : m_field->getText())
    {
        if (c >= '0' && c <= '9')
        {
            digits += c;
        }
    }
    // The field's setText does not report a change, so this does not call textChanged again.
    m_field->setText(digits);
}

bool EditBoxDelegate::textFieldShouldReturn()
{
    if (m_current != nullptr)
    {
        // The text must be handed over before closing, since hiding the field clears the current
        // box.
        m_current->setText(m_field->getText());
    }
    closeKeyboard();
    return false;
}

void EditBoxDelegate::textFieldDidEndEditing()
{
    // The field ends editing itself (a hide, or the keyboard taken away): no box edits now.
    m_current = nullptr;
}

} // namespace gui
