/*
 * Registers itself with QDesktopServices for one scheme, records the URLs its slot receives, and
 * unregisters when destroyed.
 */
#include "testkit/UrlHandlerSpy.h"

#include <QDesktopServices>

namespace testkit {

UrlHandlerSpy::UrlHandlerSpy(const QString &scheme)
    : m_scheme(scheme)
{
    QDesktopServices::setUrlHandler(m_scheme, this, "handleUrl");
}

UrlHandlerSpy::~UrlHandlerSpy()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

void UrlHandlerSpy::handleUrl(const QUrl &url)
{
    m_urls.append(url);
}

} // namespace testkit
