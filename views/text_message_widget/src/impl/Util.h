#pragma once

#include "Room.h"
#include "TextMessage.h"
#include "prime/FlatSet.h"

#include <QFont>
#include <QList>
#include <QSize>
#include <QStringList>

class DpiInfo;
class Engine;
class FontsAndUiScaleConfig;
class Model;
class TextMessageWidgetNeeds;
class QWidget;
class WebResourceCache;

namespace text_message_widget_impl {

// What every part of a message widget reads about its message, through the host's needs
// and the profile's engine and model. A message the engine does not know reads as a null
// message, an id of 0, no comments and read.
class Util
{
public:
    Util() = delete;

    static Model *model(const TextMessageWidgetNeeds *needs);
    static Engine *engine(const TextMessageWidgetNeeds *needs);

    static TextMessage textMessage(const TextMessageWidgetNeeds *needs);
    static bool isMyMessage(const TextMessageWidgetNeeds *needs);
    static qint64 roomId(const TextMessageWidgetNeeds *needs);
    static Room room(const TextMessageWidgetNeeds *needs);
    // The files become attachments of the existing message.
    static void uploadFiles(const TextMessageWidgetNeeds *needs, const QStringList &filePaths);
    // The process's one cache of the web images that message texts show.
    static WebResourceCache *webResourceCache();
    // 20 dip square when compact, else 32 dip.
    static QSize userPictureSize(const DpiInfo &dpiInfo, bool compact);
    static FlatSet<qint64> commentIds(const TextMessageWidgetNeeds *needs);
    static qint64 commentsCount(const TextMessageWidgetNeeds *needs);
    static QString messagePlainText(const TextMessageWidgetNeeds *needs);
    // Whether the user may attach files to the message; an unknown message is logged.
    static bool acceptDrops(const TextMessageWidgetNeeds *needs);
    // The sibling before the message in its thread; null for the first and for the top
    // message of a discussion.
    static TextMessage previousTextMessage(const TextMessageWidgetNeeds *needs);
    // The previous message has the same author and the same local creation date.
    static bool isAfterOwnMessage(const TextMessageWidgetNeeds *needs);
    static bool isUnread(const TextMessageWidgetNeeds *needs);
    // Nothing for a message that is read.
    static void markAsRead(const TextMessageWidgetNeeds *needs);
    static QList<qint64> unreadCommentIds(const TextMessageWidgetNeeds *needs);
    static qint64 unreadCommentsCount(const TextMessageWidgetNeeds *needs);
    // The common fonts section of the application's configuration.
    static const FontsAndUiScaleConfig &fontsAndUiScaleConfig();
    // The configured monospaced family at 14 dip times the monospaced zoom, in pixels.
    static QFont monospacedMessageFont(const QWidget *widget);
    // The local date of a creation time.
    static bool isSameLocalDate(qint64 firstUtcMillis, qint64 secondUtcMillis);
};

} // namespace text_message_widget_impl
