/*
 * Hands a fixed address to the desktop when triggered; two factories pair an address with its text
 * and icon and share one constructor.
 */
#include "impl/OpenUrlAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"

#include <QDesktopServices>

namespace global_actions_impl {

// Keep these in plain ASCII: the factories read them with fromLatin1(), which would garble
// characters stored as UTF-8.
const char *const OpenUrlAction::UserManualUrl = "https://ombrix.org/help/user-manual";
const char *const OpenUrlAction::SendFeedbackUrl = "https://ombrix.org/feedback";

OpenUrlAction *OpenUrlAction::createOpenUserManualAction(QObject *parent)
{
    return new OpenUrlAction(Glyphs::questionCircle(), Msg::user_manual(), QUrl(QString::fromLatin1(UserManualUrl)),
                             parent);
}

OpenUrlAction *OpenUrlAction::createOpenSendFeedbackUrlAction(QObject *parent)
{
    return new OpenUrlAction(SvgIcon(), Msg::send_feedback(), QUrl(QString::fromLatin1(SendFeedbackUrl)), parent);
}

OpenUrlAction::OpenUrlAction(const SvgIcon &icon, const QString &text, const QUrl &url, QObject *parent)
    : MAction(icon, text, parent)
    , m_url(url)
{
    connect(this, &QAction::triggered, this, [this] { QDesktopServices::openUrl(m_url); });
}

} // namespace global_actions_impl
