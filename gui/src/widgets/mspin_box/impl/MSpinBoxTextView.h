#pragma once

#include "widgets/line_edit/MLineEdit.h"

class MSpinBox;

namespace mspinbox_impl {

// The value in the middle of a spin box; read-only unless a typed value is being edited.
class MSpinBoxTextView : public MLineEdit
{
public:
    explicit MSpinBoxTextView(MSpinBox *spinBox);

    void refresh();
    void startEditing();
    void finishEditing();
    void cancelEditing();
    bool canEditValue() const;
    bool isEditing() const { return m_editing; }
    void updateTextColor();
    void updateTextSize();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    MSpinBox *m_spinBox;
    QSize m_fixedSize{1, 1};
    int m_valueBeforeEditing = 0;
    bool m_editing = false;
};

} // namespace mspinbox_impl
