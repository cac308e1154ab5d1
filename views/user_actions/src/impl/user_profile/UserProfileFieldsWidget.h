#pragma once

#include <QWidget>

class MButton;
class UserProfileFieldsForm;
class UserProperties;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

// The editable profile fields of one user with Save and Revert, read-only without the
// right to change the profile. It has unsaved changes while Save is enabled; while a save
// is on its way the widget is disabled, and a refusal gives it back with the edits.
class UserProfileFieldsWidget : public QWidget
{
    Q_OBJECT

public:
    UserProfileFieldsWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    void loadFrom(const UserProperties &properties);
    UserProperties toUserProfileFields() const;
    void setReadOnly(bool isReadOnly);
    bool hasUnsavedChanges() const;
    bool isSaving() const { return m_isSaving; }

    UserProfileFieldsForm *form() const { return m_form; }
    MButton *saveButton() const { return m_saveButton; }
    MButton *revertButton() const { return m_revertButton; }

signals:
    void saved();
    void saveRefused();

public slots:
    void refresh();
    void saveChanges();
    void onUserDataModified();

private:
    void connectControls();
    void onResponse(const client_server_protocol::Response &response);

    qint64 m_userId;
    ViewContext *m_viewContext;
    UserProfileFieldsForm *m_form;
    MButton *m_saveButton;
    MButton *m_revertButton;
    bool m_isSaving = false;
};

} // namespace user_actions_impl
