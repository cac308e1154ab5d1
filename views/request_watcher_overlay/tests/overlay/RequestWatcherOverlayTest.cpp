/*
 * Drives the overlay and its two dialogs against a running test server, with a logged-in profile
 * and fake clocks. SetUp() connects the network's requestWatcherCreated signal to
 * RequestWatcherOverlay::start, so send() only has to send a request and look for the overlay in
 * the window. A test holds the server thread to keep a request pending, advances the clocks to
 * reach a stage of the wait, and releases the thread to let the answer through. Focus changes,
 * answers and deletions need the real event loop and are therefore awaited. The two text tests at
 * the end work on the static text methods alone, without a server.
 */
#include "RequestWatcherOverlay.h"
#include "impl/RequestIsNotSupportedByServerDialog.h"
#include "impl/ResponseErrorDialog.h"

#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "internationalization/Tr.h"
#include "telemetry/TelemetrySnapshotsRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "user_session/UserSessionInfosRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace client_server_protocol;
using request_watcher_overlay_impl::RequestIsNotSupportedByServerDialog;
using request_watcher_overlay_impl::ResponseErrorDialog;

// These names are the class part of the ToolWidgetKey and must equal what the dialogs' popup code
// uses. With a wrong name dialog() would find nothing, and every check that no dialog is open
// would pass for the wrong reason.
const QString ResponseErrorDialogClass = QStringLiteral("request_watcher_overlay_impl::ResponseErrorDialog");
const QString NotSupportedDialogClass =
    QStringLiteral("request_watcher_overlay_impl::RequestIsNotSupportedByServerDialog");

// Renders the HTML and returns what a reader would see: line-break tags become newlines and
// entities become characters again. Comparing with it tells markup shown literally from markup
// that took effect.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Alice logged in, her window shown and active, and her main widget's part played: every
// user-triggered request gets an overlay while the network is logged in and its requester
// exists. The timers run on the fake clock.
class RequestWatcherOverlayTest : public testkit::ConfigFixture
{
protected:
    // One server serves all tests of the suite, so whatever a test leaves behind in it, such as a
    // held thread, would reach the next test.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // The fake clocks are in place before the profile is created and are destroyed after it,
        // so the profile's timers do not outlive them.
        clocks = std::make_unique<testkit::FakeClocks>();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        context = alice->viewContext();
        window = alice->mainWindow();
        requester = new QWidget(alice->mainWidget());
        // The view context is the receiver, so the connection ends with the profile. Both
        // conditions are read when the signal arrives, so a request made before the login is
        // complete gets no overlay.
        QObject::connect(context->network(), &Network::requestWatcherCreated, context, [this](RequestWatcher *w) {
            if (w->context() && context->network()->isLoggedIn())
                RequestWatcherOverlay::start(context, w);
        });
        ASSERT_TRUE(alice->login());
        window->show();
        // A widget has the keyboard focus only inside the active window, so the hasFocus() checks
        // depend on this.
        QApplication::setActiveWindow(window);
    }

    void TearDown() override
    {
        // The release comes first because a test may have ended, or failed, with the server still
        // held. The dialogs go before the profile, since dialog() needs the profile's name to find
        // them.
        s_server->releaseServerThread();
        closeDialogs();
        alice.reset();
        clocks.reset();
        ConfigFixture::TearDown();
    }

    // Sends as a view does and returns the overlay that appeared for it, if any.
    RequestWatcherOverlay *send(const Request &request)
    {
        QPointer<RequestWatcher> watcher = context->network()->sendUserTriggeredRequest(request, requester);
        testkit::processEventsFor(1);
        // This is the first overlay found in the window, not necessarily the one for this request.
        // A test that has two requests pending must compare the whole list of overlays instead.
        return window->findChild<RequestWatcherOverlay *>();
    }

    ToolWidget *dialog(const QString &className) const
    {
        return ToolWidget::find(ToolWidgetKey(className, alice->profile()->profileName()));
    }

    // A missing dialog and a dialog without a label both give a null string, so tests that expect
    // a dialog check its existence separately.
    QString dialogText(const QString &className) const
    {
        ToolWidget *toolWidget = dialog(className);
        if (!toolWidget)
            return QString();
        const QLabel *label = toolWidget->dialogWidget()->findChild<QLabel *>();
        return label ? label->text() : QString();
    }

    void closeDialogs()
    {
        for (const QString &name : {ResponseErrorDialogClass, NotSupportedDialogClass}) {
            // TearDown() also runs after a failed SetUp(), when alice may still be null; dialog()
            // would then dereference it.
            if (ToolWidget *toolWidget = alice ? dialog(name) : nullptr)
                delete toolWidget;
        }
    }

    // The cover has no label in its first stage and gets one with the timeout view, so an empty
    // result tells the two stages apart.
    QString shownLabelText(QWidget *overlay) const
    {
        const MLabel *label = overlay->findChild<MLabel *>();
        return label ? label->text() : QString();
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::FakeClocks> clocks;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    ViewContext *context = nullptr;
    QMainWindow *window = nullptr;
    QWidget *requester = nullptr;
};

testkit::ServerFixture *RequestWatcherOverlayTest::s_server = nullptr;

TEST_F(RequestWatcherOverlayTest, AWaitShowsTheCoverThenTheTimeoutViewAndFollowsTheWindow)
{
    s_server->holdServerThread();
    QPointer<RequestWatcherOverlay> overlay =
        send(UserSessionInfosRequest(Request::nextRequestId(), context->model()->myUserId()));
    ASSERT_FALSE(overlay.isNull());
    EXPECT_FALSE(overlay->isVisible());

    // The overlay shows itself after 1500 ms: at 1400 ms it must still be hidden, and at 1400 +
    // 200 = 1600 ms it must be visible.
    clocks->advance(1400);
    EXPECT_FALSE(overlay->isVisible());
    clocks->advance(200);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(QPoint(0, 0), window->size()));
    EXPECT_TRUE(shownLabelText(overlay).isEmpty());

    // 1600 + 6500 = 8100 ms lies just past the 8000 ms interval. The interval thus counts from the
    // start of the wait; counted from the moment of showing, it would end only at 9500 ms.
    clocks->advance(6500); // 8.1 s
    EXPECT_EQ(shownLabelText(overlay), QStringLiteral("No response from server"));
    QPointer<MButton> stop = overlay->findChild<MButton *>();
    ASSERT_FALSE(stop.isNull());
    EXPECT_EQ(stop->text(), QStringLiteral("Stop waiting"));
    ASSERT_TRUE(testkit::waitUntil([&] { return stop->hasFocus(); }));

    // Takes the focus off the button, so that the later focus check proves that the rebuilt view
    // claims it again.
    requester->setFocus();
    // 8100 + 8000 = 16100 ms passes the second interval at 16000 ms. The null pointer to the first
    // button proves that the old view was destroyed and not merely covered by the new one.
    clocks->advance(8000); // 16.1 s: built anew
    EXPECT_TRUE(stop.isNull());
    EXPECT_EQ(shownLabelText(overlay), QStringLiteral("No response from server"));
    QPointer<MButton> stopAgain = overlay->findChild<MButton *>();
    ASSERT_FALSE(stopAgain.isNull());
    ASSERT_TRUE(testkit::waitUntil([&] { return stopAgain->hasFocus(); }));

    window->resize(700, 450);
    testkit::processEventsFor(1);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 700, 450));

    // The answer ends it; without an error nothing more is shown.
    s_server->releaseServerThread();
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    EXPECT_EQ(dialog(ResponseErrorDialogClass), nullptr);
}

// The clocks stand still here, so the 1500 ms delay never ends and the overlay stays hidden. It
// must nevertheless receive the answer, open the error dialog and delete itself.
TEST_F(RequestWatcherOverlayTest, AnEarlyAnswerIsNeverShownButItsErrorIs)
{
    // The server answers only once the overlay stands, however fast this machine is.
    s_server->holdServerThread();
    QPointer<RequestWatcherOverlay> overlay = send(DeleteTextMessageRequest(Request::nextRequestId(), 999999));
    ASSERT_FALSE(overlay.isNull());
    s_server->releaseServerThread();
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    ASSERT_NE(dialog(ResponseErrorDialogClass), nullptr);
    EXPECT_EQ(dialogText(ResponseErrorDialogClass),
              QStringLiteral("The server returned the following error to your request:<br/><br/>"
                             "No text message 999999."));
    EXPECT_EQ(dialog(ResponseErrorDialogClass)->windowTitle(), QStringLiteral("Response Error"));
}

// The two message ids differ so that the text reveals whose error is shown: after the second
// answer the dialog must be the same object and still name 999991.
TEST_F(RequestWatcherOverlayTest, AnOpenErrorDialogIsRaisedAndKeepsTheFirstError)
{
    send(DeleteTextMessageRequest(Request::nextRequestId(), 999991));
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog(ResponseErrorDialogClass) != nullptr; }));
    ToolWidget *first = dialog(ResponseErrorDialogClass);
    clocks->advance(3000);
    QPointer<RequestWatcherOverlay> second = send(DeleteTextMessageRequest(Request::nextRequestId(), 999992));
    ASSERT_TRUE(testkit::waitUntil([&] { return second.isNull(); }));
    EXPECT_EQ(dialog(ResponseErrorDialogClass), first);
    EXPECT_TRUE(dialogText(ResponseErrorDialogClass).endsWith(QStringLiteral("No text message 999991.")));
}

TEST_F(RequestWatcherOverlayTest, StopWaitingEndsTheWaitAndALaterErrorShowsNothing)
{
    // Stands for the widget the user was working in. The timeout view takes the focus from it, and
    // ending the wait must give the focus back.
    QWidget *focused = new QWidget(alice->mainWidget());
    focused->setFocusPolicy(Qt::StrongFocus);
    focused->show();
    focused->setFocus();
    ASSERT_TRUE(testkit::waitUntil([&] { return focused->hasFocus(); }));

    s_server->holdServerThread();
    QPointer<RequestWatcherOverlay> overlay = send(DeleteTextMessageRequest(Request::nextRequestId(), 999993));
    // 8100 ms is past the 8000 ms interval, so the timeout view with its button exists.
    clocks->advance(8100);
    MButton *stop = overlay->findChild<MButton *>();
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return stop->hasFocus(); }));
    testkit::leftClick(stop);
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    EXPECT_TRUE(focused->hasFocus());

    s_server->releaseServerThread();
    // The absence of a dialog cannot be awaited as a condition, so the late answer gets 200 ms of
    // real time to arrive.
    testkit::processEventsFor(200);
    EXPECT_EQ(dialog(ResponseErrorDialogClass), nullptr);
}

// The second request repeats the first with a new request id while the first is still pending. It
// must add neither an overlay nor a dialog.
TEST_F(RequestWatcherOverlayTest, ARepeatShowsNothing)
{
    s_server->holdServerThread();
    const DeleteTextMessageRequest request(Request::nextRequestId(), 999994);
    QPointer<RequestWatcherOverlay> first = send(request);
    ASSERT_FALSE(first.isNull());
    // The list is compared as a whole, because send() would return the first overlay again and so
    // could not reveal a second one.
    const QList<RequestWatcherOverlay *> before = window->findChildren<RequestWatcherOverlay *>();
    send(DeleteTextMessageRequest(Request::nextRequestId(), 999994));
    testkit::processEventsFor(5);
    EXPECT_EQ(window->findChildren<RequestWatcherOverlay *>(), before);
    EXPECT_EQ(dialog(NotSupportedDialogClass), nullptr);
    EXPECT_EQ(dialog(ResponseErrorDialogClass), nullptr);
}

// The server is not held here: the dialog must appear after a few milliseconds of event
// processing, with no overlay left in the window.
TEST_F(RequestWatcherOverlayTest, ATypeTheServerDoesNotKnowOpensItsDialogWithoutCover)
{
    QPointer<RequestWatcherOverlay> overlay = send(TelemetrySnapshotsRequest(Request::nextRequestId(), 1));
    testkit::processEventsFor(5);
    EXPECT_TRUE(overlay.isNull());
    ASSERT_NE(dialog(NotSupportedDialogClass), nullptr);
    EXPECT_EQ(dialog(NotSupportedDialogClass)->windowTitle(),
              QStringLiteral("The request is not supported by the server"));
    const QString text = dialogText(NotSupportedDialogClass);
    EXPECT_EQ(text, QStringLiteral("The request is not supported by the server:<br/><br/><b><code>"
                                   "TelemetrySnapshotsRequest</b></code><br/><br/>A server update may help."));
    // Each pair of line breaks shows as one empty line, and the type's name appears without its
    // formatting tags.
    EXPECT_EQ(plainText(text), QStringLiteral("The request is not supported by the server:\n\nTelemetrySnapshotsRequest"
                                              "\n\nA server update may help."));
}

TEST_F(RequestWatcherOverlayTest, WithoutAnyWindowNothingIsShown)
{
    // Closes every way to a window: the main window is hidden, the requester is a plain QObject
    // without a widget, and the loop clears the active window. Both a supported and an unsupported
    // request must then end in a log message.
    window->hide();
    QObject requesterWithoutWidget;
    for (const bool isSupported : {true, false}) {
        SCOPED_TRACE(isSupported);
        // The platform may still deliver the activation of the window shown before.
        testkit::processEventsFor(20);
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        // A new capture for each pass keeps the message of the first pass out of the second. The
        // list comparison below demands exactly one critical message.
        testkit::LogCapture log;
        RequestWatcher *watcher =
            isSupported ? context->network()->sendUserTriggeredRequest(
                              DeleteTextMessageRequest(Request::nextRequestId(), 999995), &requesterWithoutWidget)
                        : context->network()->sendUserTriggeredRequest(
                              TelemetrySnapshotsRequest(Request::nextRequestId(), 1), &requesterWithoutWidget);
        RequestWatcherOverlay::start(context, watcher);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Cannot find window")});
        EXPECT_EQ(dialog(NotSupportedDialogClass), nullptr);
        clocks->advance(3000);
    }
}

// Escaping and rendering must cancel each other out. An opening angle bracket becomes an entity in
// the HTML and a bracket again in the plain text, so each case expects its input back; the empty
// text leaves just the heading and its two line breaks.
TEST(ResponseErrorDialogTextTest, TheServersTextIsShownAsItIs)
{
    struct Case
    {
        QString serverText;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("Plain refusal."), QStringLiteral("Plain refusal.")},
        {QStringLiteral("<b>bold</b> & <a href=\"https://example.org\">link</a>"),
         QStringLiteral("<b>bold</b> & <a href=\"https://example.org\">link</a>")},
        {QStringLiteral("<img src=\"file:///etc/passwd\">"), QStringLiteral("<img src=\"file:///etc/passwd\">")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        const DeleteTextMessageResponse response(7, ResponseError(c.serverText));
        const QString html = ResponseErrorDialog::explanationText(response);
        EXPECT_EQ(plainText(html), QStringLiteral("The server returned the following error to your request:\n\n")
                                       + c.shown);
        // The HTML itself is searched as well: an escaped tag no longer contains a raw opening
        // bracket, so a match would mean that a link or an image got through.
        EXPECT_FALSE(html.contains(QStringLiteral("<a ")));
        EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    }
}

// German has its own texts, while the Vietnamese title falls back to the English one. The display
// language is static state, so the test sets English again for the tests that compare English
// texts. The checks are EXPECT and not ASSERT, so a failed one does not skip that reset.
TEST(ResponseErrorDialogTextTest, OtherLanguagesAndTheVietnameseFallback)
{
    const DeleteTextMessageResponse response(7, ResponseError(QStringLiteral("x")));
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(ResponseErrorDialog::titleText(), QStringLiteral("Antwortfehler"));
    EXPECT_TRUE(RequestIsNotSupportedByServerDialog::explanationText(NetworkMessageType::TelemetrySnapshotsRequest)
                    .endsWith(QStringLiteral("Eine Aktualisierung des Servers kann helfen.")));
    Tr::setDisplayLanguage(Tr::Vietnamese);
    EXPECT_EQ(ResponseErrorDialog::titleText(), QStringLiteral("Response Error"));
    Tr::setDisplayLanguage(Tr::English);
}

} // namespace
