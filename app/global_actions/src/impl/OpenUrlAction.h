#pragma once

#include "widgets/button/MAction.h"

#include <QUrl>

namespace global_actions_impl {

// Opens a page of the maker's site in the desktop's browser.
class OpenUrlAction : public MAction
{
    Q_OBJECT

public:
    static const char *const UserManualUrl;
    static const char *const SendFeedbackUrl;

    // "User Manual".
    static OpenUrlAction *createOpenUserManualAction(QObject *parent);
    // "Send Feedback", without icon.
    static OpenUrlAction *createOpenSendFeedbackUrlAction(QObject *parent);

    OpenUrlAction(const SvgIcon &icon, const QString &text, const QUrl &url, QObject *parent);

private:
    QUrl m_url;
};

} // namespace global_actions_impl
