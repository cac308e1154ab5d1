#pragma once

class QNetworkRequest;

// Tags network requests with a small running id (1, 2, ..., 65535, 0, ...) that their
// log text shows. Tag from one thread at a time.
class NetworkUtil
{
public:
    NetworkUtil() = delete;

    static void setNetworkRequestId(QNetworkRequest *request);
    // 0 when the request carries no id.
    static int networkRequestId(const QNetworkRequest &request);
    static bool hasNetworkRequestId(const QNetworkRequest &request);
};
