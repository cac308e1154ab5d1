/*
 * Carries the first and last id of a page together with a checksum computed by the code that
 * builds the page.
 */
#pragma once

#include <QByteArray>
#include <QString>

// One page of a paginated last-modified map: its id bounds and its checksum.
class EntityPage
{
public:
    EntityPage() = default;
    EntityPage(long long minEntityId, long long maxEntityId, const QByteArray &checksum)
        : m_minEntityId(minEntityId)
        , m_maxEntityId(maxEntityId)
        , m_checksum(checksum)
    {
    }

    long long minEntityId() const { return m_minEntityId; }
    long long maxEntityId() const { return m_maxEntityId; }
    const QByteArray &checksum() const { return m_checksum; }

    // A changed time inside a page leaves its bounds alone, so only the checksum reveals it.
    friend bool operator==(const EntityPage &a, const EntityPage &b)
    {
        return a.m_minEntityId == b.m_minEntityId && a.m_maxEntityId == b.m_maxEntityId
            && a.m_checksum == b.m_checksum;
    }
    friend bool operator!=(const EntityPage &a, const EntityPage &b) { return !(a == b); }

    QString toString() const;

private:
    // In pages from paginate both bounds are ids present in the map; ids between them may be
    // absent.
    long long m_minEntityId = 0;
    long long m_maxEntityId = 0;
    QByteArray m_checksum;
};
