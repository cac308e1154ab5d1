/*
 * Stores a running number in a request's User attribute, where the log text finds it.
 */
#include "NetworkUtil.h"

#include <QNetworkRequest>

namespace {

quint16 g_nextNetworkRequestId = 1;

} // namespace

void NetworkUtil::setNetworkRequestId(QNetworkRequest *request)
{
    // Other code that sets QNetworkRequest::User on the request would overwrite the id.
    request->setAttribute(QNetworkRequest::User, int(g_nextNetworkRequestId++));
}

int NetworkUtil::networkRequestId(const QNetworkRequest &request)
{
    return request.attribute(QNetworkRequest::User).toInt();
}

bool NetworkUtil::hasNetworkRequestId(const QNetworkRequest &request)
{
    return request.attribute(QNetworkRequest::User).isValid();
}
