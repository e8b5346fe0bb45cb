/*
 * Holds the editing rules common to the text fields. Edits happen at the end of the text and only
 * while the field is shown; the delegate may refuse each one beforehand and may rewrite the text
 * afterwards.
 */
#include "gui/editbox/SystemTextField.h"

#include "gui/text/utf8_text.h"

namespace gui
{

void SystemTextField::show()
{
    m_isShown = true;
}

void SystemTextField::hide()
{
    if (!m_isShown)
    {
        return;
    }
    // Cleared before the delegate is told, so a hide called from the callback returns at once.
    m_isShown = false;
    if (m_delegate != nullptr)
    {
        m_delegate->textFieldDidEndEditing();
    }
}

void SystemTextField::typeText(const std::string& text)
{
    std::wstring typed;
    if (!m_isShown || !utf8ToWide(text, typed))
    {
        return;
    }
    for (wchar_t character : typed)
    {
        // The text is read again for each character because textChanged may have rewritten it. In
        // a numeric box "1a2" goes "1", "1a" cut back to "1", then "12".
        std::wstring current;
        utf8ToWide(m_text, current);
        const auto length = static_cast<int>(current.size());
        if (m_delegate != nullptr && !m_delegate->shouldChangeCharacters(length, 0, 1))
        {
            // A refused character is skipped and the following ones are still offered.
            continue;
        }
        m_text = wideToUtf8(current + character);
        if (m_delegate != nullptr)
        {
            m_delegate->textChanged();
        }
    }
}

void SystemTextField::deleteBackward()
{
    std::wstring current;
    utf8ToWide(m_text, current);
    if (!m_isShown || current.empty())
    {
        return;
    }
    const auto length = static_cast<int>(current.size());
    if (m_delegate != nullptr && !m_delegate->shouldChangeCharacters(length - 1, 1, 0))
    {
        return;
    }
    current.pop_back();
    m_text = wideToUtf8(current);
    if (m_delegate != nullptr)
    {
        m_delegate->textChanged();
    }
}

void SystemTextField::pressReturn()
{
    if (m_isShown && m_delegate != nullptr)
    {
        m_delegate->textFieldShouldReturn();
    }
}

} // namespace gui
