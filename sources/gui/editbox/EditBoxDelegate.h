#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "gui/editbox/SystemTextField.h"
#include "gui/editbox/TextFieldView.h"

#include <functional>
#include <memory>

namespace gui
{

class EditBox;
class IRenderBatch;
class InvalidQueue;

// The system side of the edit boxes: the one shared text field, made on first use and kept,
// and the edit box whose text it is editing (the current one, none while the keyboard is
// closed). Typed text reaches the edit box only when return is pressed. Main thread only.
class EditBoxDelegate : public TextFieldDelegate
{
public:
    using FieldFactory = std::function<std::unique_ptr<SystemTextField>()>;

    static EditBoxDelegate* sharedDelegate();
    // The field the delegate makes on first use: the input-method field unless a test gives
    // another (the plain field, typed into directly). Destroys the current field and forgets
    // the current edit box; null goes back to the default.
    static void setFieldFactory(FieldFactory factory);

    // Null before first use.
    SystemTextField* getField() const
    {
        return m_field.get();
    }
    EditBox* getCurrentEditBox() const
    {
        return m_current;
    }

    // Makes the field when needed; when it is not editing, it starts editing the box's text.
    void openKeyboard(EditBox* box);
    // Ends the editing without handing the text over.
    void closeKeyboard();
    // The box is being destroyed: when it is the current one, the editing ends.
    void forget(EditBox* box);
    // Whether the field is editing a box hosted by the queue's widget node.
    bool isEditingIn(const InvalidQueue* host) const;
    // Draws the field with a layer made like prototype.
    void drawField(const IRenderBatch& prototype);
    // Moves or sizes the field's frame, keeping the other half.
    void setPosition(const engine2d::SGPoint& origin);
    void setContentSize(const engine2d::SGSize& size);

    bool shouldChangeCharacters(int start, int length, int replacementLength) override;
    void textChanged() override;
    bool textFieldShouldReturn() override;
    void textFieldDidEndEditing() override;

private:
    EditBoxDelegate() = default;
    void createField();

    FieldFactory m_factory;
    std::unique_ptr<SystemTextField> m_field;
    std::unique_ptr<TextFieldView> m_view;
    EditBox* m_current = nullptr;
};

} // namespace gui
