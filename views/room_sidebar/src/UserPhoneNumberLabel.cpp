/*
 * Shows a user's phone numbers in one line and dials the first on a click. The text is filled on
 * construction and after each engine update of that user. The separator written by updateText is
 * what linkForText later cuts at, so the two must change together.
 */
#include "UserPhoneNumberLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "ViewContext.h"
#include "impl/UserLabelUtil.h"

#include <QDesktopServices>

UserPhoneNumberLabel::UserPhoneNumberLabel(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_userId(userId)
    , m_engine(viewContext->model()->engine())
{
    setTextElidingEnabled(true);
    connect(m_engine, &Engine::engineEvent, this, &UserPhoneNumberLabel::onEngineEvent);
    setClickable(true);
    connect(this, &MLabel::clicked, this, &UserPhoneNumberLabel::onClicked);
    updateText();
}

void UserPhoneNumberLabel::updateText()
{
    const User user = room_sidebar_impl::findLabelUser(m_engine, m_userId);
    if (!user.isNull())
        setText(user.properties().phoneNumbers().join(QStringLiteral(", ")));
}

void UserPhoneNumberLabel::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        updateText();
}

void UserPhoneNumberLabel::onClicked()
{
    const QUrl url = linkForText(text());
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

QUrl UserPhoneNumberLabel::linkForText(const QString &text)
{
    if (text.isEmpty())
        return QUrl();
    // For "+49 (30) 123-456, +1 555 0100" the leading plus is kept, the digits are gathered up to
    // the comma, and the link is tel:+4930123456.
    QString number;
    if (text.trimmed().startsWith(QLatin1Char('+')))
        number += QLatin1Char('+');
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            break;
        if (c.isDigit())
            number += c;
    }
    // Text such as ", 555" stops at the comma before any digit, and a lone "+" has nothing to
    // dial.
    if (number.isEmpty() || number == QStringLiteral("+"))
        return QUrl();
    return QUrl(QStringLiteral("tel:") + number, QUrl::TolerantMode);
}
