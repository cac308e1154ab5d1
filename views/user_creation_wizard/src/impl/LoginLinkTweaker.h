#pragma once

#include "UserLoginSettings.h"

#include <QWidget>

class QCheckBox;
class ViewContext;

namespace user_creation_wizard_impl {

class AfterLoginBehaviorWidget;
class LoginInfoViewer;

// The login link for the new user, rebuilt from the login settings, the installer choice
// and the after-login behaviour whenever one of them changes.
class LoginLinkTweaker : public QWidget
{
    Q_OBJECT

public:
    LoginLinkTweaker(ViewContext *viewContext, QWidget *parent);

    void setLabelText(const QString &text);
    void setLoginUrlData(const UserLoginSettings &loginSettings, qint64 privateRoomId, qint64 publicRoomId);

    LoginInfoViewer *viewer() const { return m_viewer; }
    QCheckBox *installerCheckBox() const { return m_installerCheckBox; }
    AfterLoginBehaviorWidget *afterLoginBehaviorWidget() const { return m_afterLoginBehaviorWidget; }

private:
    void adjustControls();

    UserLoginSettings m_loginSettings;
    LoginInfoViewer *m_viewer;
    QCheckBox *m_installerCheckBox;
    AfterLoginBehaviorWidget *m_afterLoginBehaviorWidget;
};

} // namespace user_creation_wizard_impl
