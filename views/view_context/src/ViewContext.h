#pragma once

#include "OpenDiscussionPosition.h"
#include "ShowRoomWidgetSpec.h"
#include "UiSchemeType.h"

#include <QObject>

class AppContext;
class AttachmentDownloadTask;
class Controller;
class CoreActions;
class MenuMaker;
class Model;
class Network;
class NetworkTrafficStatistician;
class PopupBox;
class Profile;
class QWidget;
class TextMessage;
class VoipHandler;

// The per-profile hub of the views: the profile's services, its main widget and the
// window's AppContext, and the navigation requests that views make without knowing which
// widget shows rooms. Each navigation is checked against the profile's data and then
// emitted; questions are signals with an out-parameter that the widget that knows answers
// synchronously on the GUI thread. Per-profile services of the views live as its children.
class ViewContext : public QObject
{
    Q_OBJECT

public:
    // Becomes the main widget's child and takes the model, the controller and the
    // network over; creates the profile's voice handler.
    ViewContext(Profile *profile, Model *model, Controller *controller, Network *network,
                NetworkTrafficStatistician *networkTrafficStatistician, QWidget *mainWidget,
                AppContext *appContext);
    // Emits aboutToBeDestroyed, then deletes the controller, the model and the network.
    ~ViewContext() override;

    void init(CoreActions *coreActions, MenuMaker *menuMaker);

    Profile *profile() const { return m_profile; }
    Model *model() const { return m_model; }
    Controller *controller() const { return m_controller; }
    Network *network() const { return m_network; }
    VoipHandler *voipHandler() const { return m_voipHandler; }
    NetworkTrafficStatistician *networkTrafficStatistician() const { return m_networkTrafficStatistician; }
    QWidget *mainWidget() const { return m_mainWidget; }
    AppContext *appContext() const { return m_appContext; }
    CoreActions *coreActions() const { return m_coreActions; }
    MenuMaker *menuMaker() const { return m_menuMaker; }

    // Navigation. A room, message or attachment the profile does not hold is logged
    // as critical and nothing is emitted.
    void showRoomWidget(const ShowRoomWidgetSpec &spec) const;
    void showRoom(qint64 roomId) const;
    void showTextMessageInRoom(qint64 textMessageId) const;
    void showTextMessageInRoomWithVerticalMargin(qint64 textMessageId, int verticalMargin,
                                                 bool isVerticalMarginFixed) const;
    void showTextMessageInRoomWithTextPosition(qint64 textMessageId, int textPosition) const;
    void showAttachmentInRoom(qint64 textMessageId, qint64 attachmentId) const;
    void editTextMessage(qint64 textMessageId) const;
    void openDiscussion(qint64 textMessageId, OpenDiscussionPosition position) const;
    void showFirstUnreadTextMessagesInRoom(qint64 roomId) const;
    void showFirstUnreadTextMessages() const;
    void startReplyToTextMessage(qint64 textMessageId) const;
    void showLoginDialog() const;
    void openAttachmentFile(const AttachmentDownloadTask &task) const;
    // The main widget shows it as the banner and deletes the one before; null removes it.
    void setBannerWidget(QWidget *bannerWidget);
    void popup(PopupBox *box) const;

    // Questions; without an answer: null, Single, false.
    QWidget *findRoomWidget(qint64 roomId) const;
    UiSchemeType uiSchemeType() const;
    bool isMainWidgetInitialized() const;
    // The active window unless it is the main widget's own window, else the main widget.
    QWidget *hostForToolWidget() const;
    // The active window, else the main widget's window.
    QWidget *parentForPopupBox() const;
    bool isUiSchemeWidgetAboutToBeDestroyed() const { return m_uiSchemeWidgetAboutToBeDestroyed; }
    void setUiSchemeWidgetAboutToBeDestroyed(bool value) { m_uiSchemeWidgetAboutToBeDestroyed = value; }

signals:
    void mainWidgetInitialized();
    void aboutToBeDestroyed();
    void textMessageClicked(qint64 textMessageId) const;
    void showFirstUnreadTextMessageInRoomRequested(qint64 roomId) const;
    void showRoomWidgetRequested(const ShowRoomWidgetSpec &spec) const;
    void showLoginDialogRequested() const;
    void openAttachmentFileRequested(const AttachmentDownloadTask &task) const;
    void findRoomWidgetRequested(qint64 roomId, QWidget **outRoomWidget) const;
    void uiSchemeTypeRequested(UiSchemeType *out) const;
    void replyToTextMessageRequested(qint64 textMessageId) const;
    void setBannerWidgetRequested(QWidget *bannerWidget) const;
    void isMainWidgetInitializedRequested(bool *out) const;

private:
    // The message, and the spec for its room scrolled to it; a null message, logged, when
    // it is unknown.
    TextMessage specForTextMessage(qint64 textMessageId, ShowRoomWidgetSpec *spec) const;

    Profile *m_profile;
    Model *m_model;
    Controller *m_controller;
    Network *m_network;
    VoipHandler *m_voipHandler;
    NetworkTrafficStatistician *m_networkTrafficStatistician;
    QWidget *m_mainWidget;
    AppContext *m_appContext;
    CoreActions *m_coreActions = nullptr;
    MenuMaker *m_menuMaker = nullptr;
    bool m_uiSchemeWidgetAboutToBeDestroyed = false;
};
