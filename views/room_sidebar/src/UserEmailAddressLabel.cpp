/*
 * Shows a user's first e-mail address and opens a mail draft when clicked. The constructor fills
 * the text once, and later engine events refill it when they concern the same user. A click builds
 * its link from the text on display, not from a new engine lookup.
 */
#include "UserEmailAddressLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "ViewContext.h"
#include "impl/UserLabelUtil.h"

#include <QDesktopServices>

UserEmailAddressLabel::UserEmailAddressLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
{
    setTextElidingEnabled(true);
    connect(m_engine, &Engine::engineEvent, this, &UserEmailAddressLabel::onEngineEvent);
    setClickable(true);
    connect(this, &MLabel::clicked, this, &UserEmailAddressLabel::onClicked);
    updateText();
}

void UserEmailAddressLabel::updateText()
{
    // A null user leaves the text as it was. A user without addresses clears it, because value(0)
    // of an empty list is an empty string.
    const User user = room_sidebar_impl::findLabelUser(m_engine, m_userId);
    if (!user.isNull())
        setText(user.properties().emailAddresses().value(0));
}

void UserEmailAddressLabel::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        updateText();
}

void UserEmailAddressLabel::onClicked()
{
    const QUrl url = linkForText(text());
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

QUrl UserEmailAddressLabel::linkForText(const QString &text)
{
    // Only a plain address: anything that could add headers, a body or more recipients to
    // the mail program's draft is refused.
    if (text.count(QLatin1Char('@')) != 1 || text.startsWith(QLatin1Char('@')) || text.endsWith(QLatin1Char('@')))
        return QUrl();
    // Line breaks count as spaces here, and '%' is refused because an escape such as %0A could
    // bring one back.
    for (const QChar c : text) {
        if (c == QLatin1Char('?') || c == QLatin1Char('&') || c == QLatin1Char('#') || c.isSpace()
            || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('%'))
            return QUrl();
    }
    return QUrl(QStringLiteral("mailto:") + text, QUrl::TolerantMode);
}
