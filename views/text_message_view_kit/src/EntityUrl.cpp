/*
 * Turns "ombrix" links into an entity kind and id, writes them back, and trims link tokens found
 * in text. PathWords is the one table behind both directions, so a kind added there must also be
 * added to the two path patterns, or reading will not match it. Reading uses the strict pattern,
 * trimming the lenient one.
 */
#include "EntityUrl.h"

#include "href_tokenizer/HrefToken.h"

#include <QDebug>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace text_message_view_kit {

const QString EntityUrl::StrongOmbrixUrlPathPattern = QStringLiteral("^/?(user|room|message|attachment)/(\\d+)/?$");
const QString EntityUrl::SoftOmbrixUrlPathPattern = QStringLiteral("^/?(user|room|message|attachment)/(\\d+)/?(.*?)$");

namespace {

const QString Scheme = QStringLiteral("ombrix");

// The path word of each kind that a link can name.
constexpr std::array<std::pair<EntityUrl::EntityType, const char *>, 4> PathWords{{
    {EntityUrl::User, "user"},
    {EntityUrl::Room, "room"},
    {EntityUrl::Message, "message"},
    {EntityUrl::Attachment, "attachment"},
}};

EntityUrl::EntityType entityTypeOfPathWord(const QString &word)
{
    for (const auto &[entityType, pathWord] : PathWords) {
        if (word == QLatin1String(pathWord))
            return entityType;
    }
    return EntityUrl::Unknown;
}

const char *pathWordOf(EntityUrl::EntityType entityType)
{
    for (const auto &[type, pathWord] : PathWords) {
        if (type == entityType)
            return pathWord;
    }
    return nullptr;
}

} // namespace

bool EntityUrl::isSchemeValid(const QUrl &url)
{
    return url.scheme() == Scheme;
}

EntityUrl EntityUrl::fromUrl(const QUrl &url)
{
    if (!url.isValid() || !isSchemeValid(url))
        return EntityUrl();
    const QRegularExpression expression(StrongOmbrixUrlPathPattern);
    // The pattern spans the whole path: "/message/1042" gives "message" and "1042", while
    // "/message/1042abc" does not match and yields an Unknown entity.
    const QRegularExpressionMatch match = expression.match(url.path(QUrl::FullyDecoded));
    if (!match.hasMatch())
        return EntityUrl();
    const EntityType entityType = entityTypeOfPathWord(match.captured(1));
    const QString digits = match.captured(2);
    bool ok = false;
    const qint64 entityId = digits.toLongLong(&ok, 10);
    // The pattern admits digits of any length, so this catches ids beyond 64 bits, such as
    // 9223372036854775808.
    if (!ok) {
        qCritical() << "Bad referenced entity id: " << digits;
        return EntityUrl();
    }
    return EntityUrl(entityType, entityId);
}

QString EntityUrl::toUrlString() const
{
    const char *pathWord = pathWordOf(m_entityType);
    if (!pathWord) {
        qWarning() << "Trying to create link to Unknown entity";
        return QString();
    }
    return QStringLiteral("ombrix:///%1/%2").arg(QLatin1String(pathWord)).arg(m_entityId);
}

void EntityUrl::processOmbrixUrlInHrefToken(HrefToken *token)
{
    if (!token || token->isNull() || token->type() != HrefTokenType::Url)
        return;
    const QUrl url = token->toUrl();
    if (!isSchemeValid(url))
        return;
    const QRegularExpression expression(SoftOmbrixUrlPathPattern);
    const QRegularExpressionMatch match = expression.match(url.path(QUrl::FullyDecoded));
    if (!match.hasMatch())
        return;
    // The third group is what follows the id and an optional slash: "/message/1042abc" leaves
    // "abc", so three characters come off the end of the token's text. "/message/1042/" leaves
    // nothing and the token stays as it is.
    const qsizetype tailLength = match.capturedLength(3);
    if (tailLength == 0)
        return;
    *token = HrefToken(token->type(), token->text().chopped(qMin(tailLength, token->text().size())),
                       token->startIndex());
}

} // namespace text_message_view_kit
