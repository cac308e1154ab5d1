/*
 * Answers questions about one message by going from the host's needs to the view context, its
 * model and the engine. Message data is looked up anew on each call, so an answer holds only for
 * the moment and callers ask again after a change. The thread and unread queries work on sets of
 * message ids and rely on these being in ascending order. The one thing kept between calls is the
 * web image cache, stored as a property of the application object.
 */
#include "impl/Util.h"

#include "Controller.h"
#include "DiscussionChart.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageTextExtractor.h"
#include "TextMessageWidgetNeeds.h"
#include "UnreadTextMessagesSummary.h"
#include "ViewContext.h"
#include "WebResourceCache.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "dpi/DpiInfo.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "typography/Typography.h"

#include <QWidget>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QVariant>

#include <algorithm>
#include <cmath>

// Lets a QVariant hold the cache pointer, which the application property below needs.
Q_DECLARE_METATYPE(WebResourceCache *)

namespace text_message_widget_impl {

namespace {

constexpr char WebResourceCacheProperty[] = "text_message_widget_impl::web_resource_cache";

// Binary search, so the ids must ascend. The lower bound is the first id not less than the one
// sought, hence the equality test: in {3, 7} a search for 5 stops at 7 and yields false.
bool containsSorted(const FlatSet<qint64> &ids, qint64 id)
{
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    return it != ids.end() && *it == id;
}

FlatSet<qint64> unreadIdsInRoom(const TextMessageWidgetNeeds *needs, qint64 roomId)
{
    return Util::model(needs)->unreadTextMessagesSummary().unreadTextMessageIdsByRoomId(roomId);
}

} // namespace

Model *Util::model(const TextMessageWidgetNeeds *needs)
{
    return needs->viewContext()->model();
}

Engine *Util::engine(const TextMessageWidgetNeeds *needs)
{
    return model(needs)->engine();
}

TextMessage Util::textMessage(const TextMessageWidgetNeeds *needs)
{
    return engine(needs)->textMessageEngine()->findTextMessageByTextMessageId(needs->textMessageId());
}

bool Util::isMyMessage(const TextMessageWidgetNeeds *needs)
{
    return model(needs)->isMyTextMessage(needs->textMessageId());
}

qint64 Util::roomId(const TextMessageWidgetNeeds *needs)
{
    return textMessage(needs).roomId();
}

Room Util::room(const TextMessageWidgetNeeds *needs)
{
    return engine(needs)->roomEngine()->findRoomByRoomId(roomId(needs));
}

void Util::uploadFiles(const TextMessageWidgetNeeds *needs, const QStringList &filePaths)
{
    needs->viewContext()->controller()->startAttachFilesWorkflow(needs->textMessageId(), filePaths);
}

// Creates the cache at the first call and finds it through the application's property later. The
// application object must exist by then, as it is used without a check.
WebResourceCache *Util::webResourceCache()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QVariant stored = application->property(WebResourceCacheProperty);
    if (stored.isValid()) {
        QVariant converted = stored;
        // A pointer stored under another type is converted first. If that gives no cache, the code
        // goes on and creates one.
        if (converted.metaType() != QMetaType::fromType<WebResourceCache *>())
            converted.convert(QMetaType::fromType<WebResourceCache *>());
        if (auto *cache = converted.value<WebResourceCache *>())
            return cache;
    }
    auto *manager = new QNetworkAccessManager();
    WebResourceCache *cache = WebResourceCache::createImpl(manager, application);
    // The manager has to exist before the cache that uses it, so it gets its parent only now; from
    // here on it is deleted together with the cache.
    manager->setParent(cache);
    application->setProperty(WebResourceCacheProperty, QVariant::fromValue(cache));
    // The property must not name a dead cache.
    QObject::connect(cache, &QObject::destroyed, application,
                     [application] { application->setProperty(WebResourceCacheProperty, QVariant()); });
    return cache;
}

QSize Util::userPictureSize(const DpiInfo &dpiInfo, bool compact)
{
    return dpiInfo.dipToLogicalSize(compact ? 20 : 32);
}

FlatSet<qint64> Util::commentIds(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    if (message.isNull())
        return {};
    return engine(needs)->textMessageEngine()->discussionChartByRoomId(message.roomId()).childrenTextMessageIds(
        message.textMessageId());
}

// Builds the whole id set for each call, so a caller that needs both the ids and their number
// should take commentIds() once.
qint64 Util::commentsCount(const TextMessageWidgetNeeds *needs)
{
    return commentIds(needs).size();
}

QString Util::messagePlainText(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    if (message.isNull())
        return QString();
    return text_message_view_kit::TextMessageTextExtractor(engine(needs)).extractOverallText(message, 0, -1);
}

bool Util::acceptDrops(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(needs->textMessageId());
        return false;
    }
    // The watcher lives on the stack and is asked just once. Later changes of the permission are
    // not followed, so the answer must be fetched again for each drag or drop.
    const CreateAttachmentForExistingTextMessagePermissionWatcher watcher(message.textMessageId(),
                                                                         model(needs)->myUserId(), engine(needs),
                                                                         nullptr);
    return watcher.permission().isGranted();
}

TextMessage Util::previousTextMessage(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    if (message.isNull())
        return TextMessage();
    TextMessageEngine *textMessageEngine = engine(needs)->textMessageEngine();
    const DiscussionChart chart = textMessageEngine->discussionChartByRoomId(message.roomId());
    FlatSet<qint64> siblings;
    const qint64 topTextMessageId = needs->topTextMessageId();
    // A top message id of -1 stands for the room's main list, whose siblings are the top-level
    // messages. Otherwise the siblings are the comments under that top message.
    if (topTextMessageId == -1) {
        siblings = chart.topLevelTextMessageIds();
    } else {
        // The top message heads the discussion and is not one of its own children, so nothing
        // precedes it there.
        if (message.textMessageId() == topTextMessageId)
            return TextMessage();
        siblings = chart.childrenTextMessageIds(topTextMessageId);
    }
    // The sibling before is the one with the next smaller id. With siblings {4, 9, 12}, message 9
    // gives 4 and message 4, being first, gives null. An id missing from the set, such as 10,
    // would stop at 12 and is turned away by the comparison. The test for begin() also keeps it -
    // 1 within the set.
    const auto it = std::lower_bound(siblings.begin(), siblings.end(), message.textMessageId());
    if (it == siblings.end() || *it != message.textMessageId() || it == siblings.begin())
        return TextMessage();
    return textMessageEngine->findTextMessageByTextMessageId(*(it - 1));
}

bool Util::isSameLocalDate(qint64 firstUtcMillis, qint64 secondUtcMillis)
{
    // Calendar days are compared, not the time between: 23:59 and 00:01 local time are two minutes
    // apart and still differ.
    return QDateTime::fromMSecsSinceEpoch(firstUtcMillis).toLocalTime().date()
        == QDateTime::fromMSecsSinceEpoch(secondUtcMillis).toLocalTime().date();
}

bool Util::isAfterOwnMessage(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    const TextMessage previous = previousTextMessage(needs);
    return !message.isNull() && !previous.isNull() && message.userId() == previous.userId()
        && isSameLocalDate(message.createdUtcMillis(), previous.createdUtcMillis());
}

bool Util::isUnread(const TextMessageWidgetNeeds *needs)
{
    const TextMessage message = textMessage(needs);
    if (message.isNull())
        return false;
    return containsSorted(unreadIdsInRoom(needs, message.roomId()), message.textMessageId());
}

void Util::markAsRead(const TextMessageWidgetNeeds *needs)
{
    // Messages already read stop here, so repeated calls do not bother the engine.
    if (!isUnread(needs))
        return;
    engine(needs)->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(FlatSet<qint64>{needs->textMessageId()},
                                                                              model(needs)->myUserId());
}

// Intersects the message's comments with the room's unread ids, in ascending order.
QList<qint64> Util::unreadCommentIds(const TextMessageWidgetNeeds *needs)
{
    const FlatSet<qint64> comments = commentIds(needs);
    if (comments.isEmpty())
        return {};
    const FlatSet<qint64> unread = unreadIdsInRoom(needs, roomId(needs));
    QList<qint64> result;
    // Half the smaller set is only a first guess at the result's size; the list grows if more ids
    // match.
    result.reserve(std::min(comments.size(), unread.size()) / 2);
    auto a = comments.begin();
    auto b = unread.begin();
    // Walks both ascending sets once and always advances the side with the smaller id. Comments
    // {2, 5, 9} and unread {5, 7, 9} skip 2, take 5, skip 7 and take 9. On unordered input matches
    // would be lost.
    while (a != comments.end() && b != unread.end()) {
        if (*a < *b) {
            ++a;
        } else if (*b < *a) {
            ++b;
        } else {
            result.append(*a);
            ++a;
            ++b;
        }
    }
    return result;
}

qint64 Util::unreadCommentsCount(const TextMessageWidgetNeeds *needs)
{
    return unreadCommentIds(needs).size();
}

QFont Util::monospacedMessageFont(const QWidget *widget)
{
    const FontsAndUiScaleConfig &config = fontsAndUiScaleConfig();
    QFont font = Typography::global()->monospacedFont();
    font.setFamily(config.monospacedFontFamily());
    // The pixel size must be whole, so it is rounded after the zoom is applied. With one logical
    // pixel per dip, a zoom of 90 gives 12.6 and thus 13, where a plain cast would give 12.
    font.setPixelSize(int(std::round(DpiInfo(widget).dipToLogicalY(14.0) * config.m_monospacedFontZoomPercent / 100.0)));
    return font;
}

const FontsAndUiScaleConfig &Util::fontsAndUiScaleConfig()
{
    return FontsAndUiScaleConfig::getFrom(ApplicationConfig::global());
}

} // namespace text_message_widget_impl
