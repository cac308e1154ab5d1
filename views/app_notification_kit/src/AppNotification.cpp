/*
 * Fills in the five values a notification must be given; the others keep the header's member
 * initialisers.
 */
#include "AppNotification.h"

AppNotification::AppNotification(const QString &title, const QString &subtitle, const QString &message,
                                 bool isSilent, const QUrl &activationUrl)
    : m_title(title)
    , m_subtitle(subtitle)
    , m_message(message)
    , m_activationUrl(activationUrl)
    , m_isSilent(isSilent)
{
}
