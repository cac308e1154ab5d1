#pragma once

#include "widgets/popup_box/PopupBox.h"

class MButton;

namespace options_widget_impl {

// Asks whether to save unsaved changes: done(true) for "Save", done(false) for
// "Don't Save"; closed in any other way it says nothing. It goes away after an answer.
class SaveChangesBox : public PopupBox
{
    Q_OBJECT

public:
    explicit SaveChangesBox(QWidget *parent);

    MButton *saveButton() const { return m_saveButton; }
    MButton *dontSaveButton() const { return m_dontSaveButton; }

signals:
    void done(bool isSaveRequested);

private:
    void answer(bool isSaveRequested);

    MButton *m_saveButton;
    MButton *m_dontSaveButton;
};

} // namespace options_widget_impl
