#pragma once

#include <QString>
#include <QUrl>

class HrefToken;

namespace text_message_view_kit {

// The in-application link to a user, room, message or attachment: "ombrix:///", the
// word of the kind, "/" and the id, as in ombrix:///message/1042.
class EntityUrl
{
public:
    enum EntityType : qint32 {
        Unknown = 0,
        User = 1,
        Room = 2,
        Message = 3,
        Attachment = 4,
    };

    // The strict path of a link (for reading) and the lenient one that also matches
    // text glued behind the id (for cutting such text off a recognised link).
    static const QString StrongOmbrixUrlPathPattern;
    static const QString SoftOmbrixUrlPathPattern;

    EntityUrl() = default;
    EntityUrl(EntityType entityType, qint64 entityId) : m_entityType(entityType), m_entityId(entityId) {}

    static bool isSchemeValid(const QUrl &url);
    // The entity a link refers to; Unknown for anything that is no entity link.
    static EntityUrl fromUrl(const QUrl &url);
    // A null string for Unknown.
    QString toUrlString() const;
    // Shortens a recognised "ombrix:" link token whose text runs on behind the id.
    static void processOmbrixUrlInHrefToken(HrefToken *token);

    bool operator==(const EntityUrl &other) const
    {
        return m_entityType == other.m_entityType && m_entityId == other.m_entityId;
    }
    bool operator!=(const EntityUrl &other) const { return !(*this == other); }

    EntityType m_entityType = Unknown;
    qint64 m_entityId = -1;
};

} // namespace text_message_view_kit
