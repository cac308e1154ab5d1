#pragma once

#include "UserCreationWizard.h"

#include <QPointer>

class MScrollArea;
class ViewContext;

namespace user_creation_wizard_impl {

class WizardPage;

// The wizard: one page at a time in a scroll area, and what the pages share (the new
// user's name, password and id). Pages only move forward; a page ends the wizard by
// deleting it later.
class UserCreationWizardImpl : public UserCreationWizard
{
    Q_OBJECT

public:
    UserCreationWizardImpl(ViewContext *viewContext, QWidget *parent);

    ViewContext *viewContext() const { return m_viewContext; }
    const QString &userName() const { return m_userName; }
    const QString &userPassword() const { return m_userPassword; }
    qint64 userId() const { return m_userId; }
    void setUserName(const QString &userName) { m_userName = userName; }
    void setUserPassword(const QString &userPassword) { m_userPassword = userPassword; }
    void setUserId(qint64 userId) { m_userId = userId; }

    // Takes the page over; the page before is hidden at once and deleted later, as pages
    // call this from their own handlers.
    void setCurrentPage(WizardPage *page);
    WizardPage *currentPage() const;
    void end();

private:
    ViewContext *m_viewContext;
    QPointer<MScrollArea> m_scrollArea;
    QString m_userName;
    QString m_userPassword;
    qint64 m_userId = -1;
};

} // namespace user_creation_wizard_impl
