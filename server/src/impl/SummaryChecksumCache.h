#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

namespace ombrix_server_impl {

// The summary checksums of rooms, per kind of entity and page size, kept until a row of
// the room changes: the database reports every changed row of the two tables, so a
// request does not page and hash every room again.
class SummaryChecksumCache
{
public:
    enum class Kind { TextMessages = 0, Attachments = 1 };
    // Page sizes kept per room and kind; a further one replaces the oldest.
    static constexpr int MaxPageSizesPerRoom = 4;

    std::optional<QByteArray> find(Kind kind, qint64 roomId, int perPage) const;
    void store(Kind kind, qint64 roomId, int perPage, const QByteArray &checksum);
    void roomChanged(Kind kind, qint64 roomId);
    void clear() { m_entries.clear(); }
    int roomCount() const { return int(m_entries.size()); }

private:
    struct PageSizeChecksum
    {
        int perPage;
        QByteArray checksum;
    };

    QHash<QPair<int, qint64>, QList<PageSizeChecksum>> m_entries;
};

} // namespace ombrix_server_impl
