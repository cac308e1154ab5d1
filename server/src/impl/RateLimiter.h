#pragma once

#include <QHash>
#include <QString>

namespace ombrix_server_impl {

// Counts events per key in fixed windows of the server's clock: at most maxEvents per
// key within windowInMillis. Holds at most maxKeys keys; when that many keys are within
// their windows, new keys are refused until windows end.
class RateLimiter
{
public:
    RateLimiter(int maxEvents, qint64 windowInMillis, int maxKeys);

    // Counts the event and tells whether it is within the limit; a refused event is not
    // counted.
    bool admit(const QString &key, qint64 nowUtcInMillis);
    // Whether admit would accept the event now, without counting it.
    bool wouldAdmit(const QString &key, qint64 nowUtcInMillis);
    // Drops the keys whose windows have ended.
    void expire(qint64 nowUtcInMillis);
    int keyCount() const { return int(m_windows.size()); }

private:
    struct Window
    {
        qint64 startUtcInMillis = 0;
        int count = 0;
    };

    bool isOver(const Window &window, qint64 nowUtcInMillis) const;

    const int m_maxEvents;
    const qint64 m_windowInMillis;
    const int m_maxKeys;
    QHash<QString, Window> m_windows;
};

} // namespace ombrix_server_impl
