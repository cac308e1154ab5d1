/*
 * Resolves ids against the profile's model, fills a ShowRoomWidgetSpec and emits it for whichever
 * widget shows rooms. Message-based requests start in specForTextMessage, add their own fields and
 * end in showRoomWidget, which stores the room in the profile before emitting. Questions hand out
 * the address of a preset local, so their receivers must be connected directly. The object owns
 * the model, controller and network, and init supplies the actions and the menu maker, which are
 * null before it.
 */
#include "ViewContext.h"

#include "AttachmentDownloadTask.h"
#include "AttachmentEngine.h"
#include "Controller.h"
#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "Network.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UnreadTextMessagesSummary.h"
#include "VoipHandler.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "widgets/popup_box/PopupBox.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

namespace {

void registerMetaTypes()
{
    // The static's initializer runs once per process, however many profiles create a context.
    // Registration makes these signal argument types known to Qt's meta-type system at run time.
    static const bool registered = [] {
        qRegisterMetaType<QWidget *>();
        qRegisterMetaType<QWidget **>();
        qRegisterMetaType<UiSchemeType *>();
        qRegisterMetaType<ShowRoomWidgetSpec>();
        qRegisterMetaType<AttachmentDownloadTask>();
        qRegisterMetaType<OpenDiscussionPosition>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ViewContext::ViewContext(Profile *profile, Model *model, Controller *controller, Network *network,
                         NetworkTrafficStatistician *networkTrafficStatistician, QWidget *mainWidget,
                         AppContext *appContext)
    : QObject(mainWidget)
    , m_profile(profile)
    , m_model(model)
    , m_controller(controller)
    , m_network(network)
    , m_voipHandler(nullptr)
    , m_networkTrafficStatistician(networkTrafficStatistician)
    , m_mainWidget(mainWidget)
    , m_appContext(appContext)
{
    registerMetaTypes();
    // Runs in the body because it receives this: the members set by the initializer list are ready
    // by then, though voipHandler() is still null during the call.
    m_voipHandler = VoipHandler::createInstance(this);
    m_model->setParent(this);
    m_controller->setParent(this);
    m_network->setParent(this);
}

ViewContext::~ViewContext()
{
    // Emitted first, while the model, controller and network still exist, so directly connected
    // listeners can let go of them.
    emit aboutToBeDestroyed();
    // Explicit deletes fix the order, which QObject's own child cleanup would not do. A deleted
    // child leaves its parent's list, so none is deleted twice. Children still left go afterwards,
    // in the QObject destructor, and must not use these three by then.
    delete m_controller;
    m_controller = nullptr;
    delete m_model;
    m_model = nullptr;
    delete m_network;
    m_network = nullptr;
}

void ViewContext::init(CoreActions *coreActions, MenuMaker *menuMaker)
{
    m_coreActions = coreActions;
    m_menuMaker = menuMaker;
}

void ViewContext::showRoomWidget(const ShowRoomWidgetSpec &spec) const
{
    // The section is read, changed in one field and saved, so its other settings survive. Saving
    // comes before the signal so that a receiver reading the profile already finds the new current
    // room. The room id is not looked up here; that is left to the callers.
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_profile);
    config.m_currentRoomId = spec.m_roomId;
    config.saveTo(m_profile);
    emit showRoomWidgetRequested(spec);
}

void ViewContext::showRoom(qint64 roomId) const
{
    if (m_model->engine()->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    showRoomWidget(ShowRoomWidgetSpec(roomId));
}

// On failure the spec is left untouched, so callers must test the returned message before using
// it. On success the room comes from the message itself: for message 42 in room 7 the spec holds
// room 7 and scroll target 42.
TextMessage ViewContext::specForTextMessage(qint64 textMessageId, ShowRoomWidgetSpec *spec) const
{
    const TextMessage textMessage =
        m_model->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return textMessage;
    }
    *spec = ShowRoomWidgetSpec(textMessage.roomId());
    spec->m_textMessageIdToScrollTo = textMessageId;
    return textMessage;
}

void ViewContext::showTextMessageInRoom(qint64 textMessageId) const
{
    ShowRoomWidgetSpec spec;
    if (!specForTextMessage(textMessageId, &spec).isNull())
        showRoomWidget(spec);
}

void ViewContext::showTextMessageInRoomWithVerticalMargin(qint64 textMessageId, int verticalMargin,
                                                          bool isVerticalMarginFixed) const
{
    ShowRoomWidgetSpec spec;
    if (specForTextMessage(textMessageId, &spec).isNull())
        return;
    spec.m_textMessageToScrollToVerticalMargin = verticalMargin;
    spec.m_isTextMessageToScrollToVerticalMarginFixed = isVerticalMarginFixed;
    showRoomWidget(spec);
}

void ViewContext::showTextMessageInRoomWithTextPosition(qint64 textMessageId, int textPosition) const
{
    ShowRoomWidgetSpec spec;
    if (specForTextMessage(textMessageId, &spec).isNull())
        return;
    spec.m_textMessageTextPosition = textPosition;
    showRoomWidget(spec);
}

void ViewContext::showAttachmentInRoom(qint64 textMessageId, qint64 attachmentId) const
{
    ShowRoomWidgetSpec spec;
    if (specForTextMessage(textMessageId, &spec).isNull())
        return;
    const Attachment attachment = m_model->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId);
        return;
    }
    // Both ids may exist and still not match. If attachment 9 belongs to message 5, a request for
    // message 4 and attachment 9 stops here, before the current room is saved.
    if (attachment.textMessageId() != textMessageId) {
        qCritical().noquote() << QStringLiteral("There is no Attachment with m_attachmentId=")
                + QString::number(attachmentId) + QStringLiteral(" in TextMessage with m_textMessageId=")
                + QString::number(textMessageId);
        return;
    }
    spec.m_attachmentIdToScrollTo = attachmentId;
    showRoomWidget(spec);
}

void ViewContext::editTextMessage(qint64 textMessageId) const
{
    ShowRoomWidgetSpec spec;
    if (specForTextMessage(textMessageId, &spec).isNull())
        return;
    spec.m_isTextMessageEditRequired = true;
    showRoomWidget(spec);
}

void ViewContext::openDiscussion(qint64 textMessageId, OpenDiscussionPosition position) const
{
    ShowRoomWidgetSpec spec;
    // The message is kept, unlike in the other requests, because the comment check below needs it.
    const TextMessage textMessage = specForTextMessage(textMessageId, &spec);
    if (textMessage.isNull())
        return;
    if (textMessage.isComment()) {
        qCritical() << "Cannot open a discussion for a comment";
        return;
    }
    spec.m_isOpenDiscussionIfPossibleRequired = true;
    spec.m_positionToOpenDiscussionAt = position;
    showRoomWidget(spec);
}

void ViewContext::showFirstUnreadTextMessagesInRoom(qint64 roomId) const
{
    if (m_model->unreadTextMessagesSummary().unreadTextMessagesByRoomCount(roomId) <= 0)
        return;
    // The room is requested first, so with direct connections its receivers have run before the
    // unread request reaches them.
    showRoom(roomId);
    emit showFirstUnreadTextMessageInRoomRequested(roomId);
}

void ViewContext::showFirstUnreadTextMessages() const
{
    // The local summary must outlive the map reference taken from it.
    const UnreadTextMessagesSummary summary = m_model->unreadTextMessagesSummary();
    const auto &map = summary.unreadTextMessageIdsByRoomIdMap();
    // The room is chosen by the map's first key, not by the age of its messages. The emptiness
    // test has to come first, as there is no first key without entries.
    if (!map.isEmpty())
        showFirstUnreadTextMessagesInRoom(map.firstKey());
}

void ViewContext::startReplyToTextMessage(qint64 textMessageId) const
{
    emit replyToTextMessageRequested(textMessageId);
}

void ViewContext::showLoginDialog() const
{
    emit showLoginDialogRequested();
}

void ViewContext::openAttachmentFile(const AttachmentDownloadTask &task) const
{
    emit openAttachmentFileRequested(task);
}

void ViewContext::setBannerWidget(QWidget *bannerWidget)
{
    emit setBannerWidgetRequested(bannerWidget);
}

void ViewContext::popup(PopupBox *box) const
{
    box->popupIn(parentForPopupBox());
}

QWidget *ViewContext::findRoomWidget(qint64 roomId) const
{
    QWidget *retVal = nullptr;
    emit findRoomWidgetRequested(roomId, &retVal);
    return retVal;
}

UiSchemeType ViewContext::uiSchemeType() const
{
    UiSchemeType retVal = UiSchemeType::Single;
    emit uiSchemeTypeRequested(&retVal);
    return retVal;
}

bool ViewContext::isMainWidgetInitialized() const
{
    bool retVal = false;
    emit isMainWidgetInitializedRequested(&retVal);
    return retVal;
}

QWidget *ViewContext::hostForToolWidget() const
{
    QWidget *activeWindow = QApplication::activeWindow();
    // With a separate dialog active the dialog is the host. With the main widget's own window
    // active, or no active window in the application, the result is the main widget, not its
    // window.
    if (activeWindow && activeWindow != m_mainWidget->window())
        return activeWindow;
    return m_mainWidget;
}

QWidget *ViewContext::parentForPopupBox() const
{
    // Differs from hostForToolWidget in that the result is a window even when the main widget's
    // own window is active. The fallback covers the time when another application has the focus
    // and activeWindow() is null.
    if (QWidget *activeWindow = QApplication::activeWindow())
        return activeWindow;
    return m_mainWidget->window();
}
