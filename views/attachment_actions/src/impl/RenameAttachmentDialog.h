#pragma once

#include <QWidget>

class MButton;
class MTextField;
class ViewContext;

namespace attachment_actions_impl {

// The one-field tool window that renames an attachment; one per attachment and profile.
class RenameAttachmentDialog : public QWidget
{
    Q_OBJECT

public:
    RenameAttachmentDialog(qint64 attachmentId, ViewContext *viewContext);

    static void popup(qint64 attachmentId, ViewContext *viewContext);
    static QString titleText();

    MTextField *nameField() const { return m_nameField; }
    MButton *renameButton() const { return m_renameButton; }

private:
    void adjust();
    void onOkButtonClicked();

    qint64 m_attachmentId;
    ViewContext *m_viewContext;
    MTextField *m_nameField;
    MButton *m_renameButton;
};

} // namespace attachment_actions_impl
