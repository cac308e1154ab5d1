#pragma once

#include <QWidget>

class EngineEvent;
class MButton;
class MTextField;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

// The current and the new user name with Save. Renaming one's own account stores the
// name that was sent as the profile's login name, logs out and logs in again a second
// later.
class ChangeUserNameForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ReloginDelayMs = 1000;

    ChangeUserNameForm(qint64 userId, ViewContext *viewContext, QWidget *parent);

    MTextField *currentUserNameField() const { return m_currentUserNameField; }
    MTextField *newUserNameField() const { return m_newUserNameField; }
    MButton *saveButton() const { return m_saveButton; }

signals:
    void done(const client_server_protocol::Response &response);

public slots:
    void adjustControls();
    void onSaveChangesButtonClicked();
    void onEngineEvent(const EngineEvent &event);
    void onResponse(const client_server_protocol::Response &response);

private:
    void loadControls();
    void connectControls();

    qint64 m_userId;
    ViewContext *m_viewContext;
    MTextField *m_currentUserNameField;
    MTextField *m_newUserNameField;
    MButton *m_saveButton;
    QString m_sentUserName;
};

} // namespace user_actions_impl
