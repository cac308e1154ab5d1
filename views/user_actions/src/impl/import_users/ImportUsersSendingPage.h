/*
 * Declares the wizard page that stands between a finished read and the server's answer.
 */
#pragma once

#include "user/import_users/UserToImport.h"

#include <QList>
#include <QWidget>

class MButton;
class QLabel;

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

class ImportUsersWizard;

// The users read, sent to the server in one request on Import.
class ImportUsersSendingPage : public QWidget
{
    Q_OBJECT

public:
    ImportUsersSendingPage(const QList<UserToImport> &usersToImport, ImportUsersWizard *wizard);

    QLabel *label() const { return m_label; }
    MButton *backButton() const { return m_backButton; }
    MButton *importButton() const { return m_importButton; }

public slots:
    void onBackButtonClicked();
    void onImportButtonClicked();
    void onResponse(const client_server_protocol::Response &response);

private:
    // Not owned: the constructor passes the wizard as the parent widget.
    ImportUsersWizard *m_wizard;
    // Kept for the page's whole life, so that Import can be repeated after an error.
    QList<UserToImport> m_usersToImport;
    QLabel *m_label;
    MButton *m_backButton;
    MButton *m_importButton;
};

} // namespace user_actions_impl
