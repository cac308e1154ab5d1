/*
 * Drives the overlay against a test server and against a closed port, and watches both the view
 * and the signal. start() puts an overlay on the page and records what its signal delivers in the
 * outcome, so a test can tell whether anything was passed on yet. An answer must come through at
 * once and remove the overlay, while a failure must first appear as text and, in the time-out
 * test, wait for the button. Tests recognise the two views by the spinner and by the label text.
 */
#include "LoginlessRequestOverlay.h"

#include "core/Response.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/WidgetClick.h"

#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace client_server_protocol;

struct Outcome
{
    int count = 0;
    bool hadResponse = false;
    short responseType = 0;
    QString responseErrorText;
    QString errorText;
};

// The spinner class has no meta-object of its own, so findChild cannot tell it.
bool hasSpinner(const QWidget *overlay)
{
    for (QObject *child : overlay->children()) {
        if (dynamic_cast<ProgressSpinner *>(child))
            return true;
    }
    return false;
}

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // simplified() folds the paragraph breaks around the error into single spaces, so the text can
    // be compared as one line.
    return document.toPlainText().simplified();
}

// A page with the overlay over it; the timers run on the fake clock.
class LoginlessRequestOverlayTest : public ::testing::Test
{
protected:
    // Starting a server once serves the whole suite; the page, clocks and outcome are new for each
    // test.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        page = std::make_unique<QWidget>();
        page->resize(400, 300);
        page->show();
    }

    void TearDown() override
    {
        // Runs even when an assertion has ended the test early, so a server thread held by one
        // test cannot stall the next.
        s_server->releaseServerThread();
        // Deletes an overlay that is still open while the outcome its handler writes to is alive.
        page.reset();
    }

    // The page owns the overlay, which may also delete itself; the QPointer turns null in either
    // case, and tests wait for that.
    QPointer<LoginlessRequestOverlay> start(const HostPort &hostPort)
    {
        auto *overlay = new LoginlessRequestOverlay(DeleteTextMessageRequest(Request::nextRequestId(), 1), hostPort,
                                                    ProxySettings(), page.get());
        QObject::connect(overlay, &LoginlessRequestOverlay::finished,
                         [this](const Response *response, const QString &errorText) {
                             ++outcome.count;
                             outcome.hadResponse = response != nullptr;
                             if (response) {
                                 // The response is gone after the emission, so the values are
                                 // copied here.
                                 outcome.responseType = short(response->type().value());
                                 outcome.responseErrorText = response->error().errorText();
                             }
                             outcome.errorText = errorText;
                         });
        return overlay;
    }

    HostPort serverHostPort() const { return HostPort(s_server->host(), s_server->port()); }

    static QString shownText(LoginlessRequestOverlay *overlay)
    {
        const QLabel *label = overlay->findChild<QLabel *>();
        // Empty until the error view has made its label, which lets a test wait for that view.
        return label ? label->text() : QString();
    }

    static testkit::ServerFixture *s_server;
    testkit::FakeClocks clocks;
    std::unique_ptr<QWidget> page;
    Outcome outcome;
};

testkit::ServerFixture *LoginlessRequestOverlayTest::s_server = nullptr;

TEST_F(LoginlessRequestOverlayTest, AnAnswerIsPassedOnAtOnceWithItsError)
{
    QPointer<LoginlessRequestOverlay> overlay = start(serverHostPort());
    // Covering from the start, with the spinner.
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), page->rect());
    EXPECT_TRUE(hasSpinner(overlay));

    page->resize(500, 350);
    testkit::processEventsFor(1);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 500, 350));

    // The overlay schedules its deletion after emitting, so once the pointer is null the outcome
    // is complete.
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }, 20000)) << outcome.count;
    EXPECT_EQ(outcome.count, 1);
    EXPECT_TRUE(outcome.hadResponse);
    EXPECT_EQ(outcome.responseType, short(NetworkMessageType::DeleteTextMessageResponse));
    // The request needs a login, so the server refuses it. That is still an answer: the refusal
    // travels inside the response, and the error text of the signal stays empty.
    EXPECT_EQ(outcome.responseErrorText, QStringLiteral("Login required."));
    EXPECT_TRUE(outcome.errorText.isEmpty());
}

TEST_F(LoginlessRequestOverlayTest, ASilentServerTimesOutAfterFifteenSecondsAndWaitsForOk)
{
    // With its thread held the server cannot answer, which leaves the time-out as the way out.
    s_server->holdServerThread();
    QPointer<LoginlessRequestOverlay> overlay = start(serverHostPort());
    testkit::processEventsFor(50);
    // 14800 ms stays short of the fifteen seconds, so the spinner must remain; the 300 ms further
    // down make 15100 and pass the limit.
    clocks.advance(14800);
    EXPECT_TRUE(hasSpinner(overlay));
    EXPECT_EQ(outcome.count, 0);

    clocks.advance(300);
    ASSERT_TRUE(testkit::waitUntil([&] { return !shownText(overlay).isEmpty(); }));
    EXPECT_FALSE(hasSpinner(overlay));
    EXPECT_EQ(shownText(overlay),
              QStringLiteral("Cannot connect to the server: <p><b>Request timeout</b></p>. Make sure the server is "
                             "running and the hostname and port number are correct."));
    // The error is on the screen, but the signal has to wait for the button.
    EXPECT_EQ(outcome.count, 0);

    MButton *ok = overlay->findChild<MButton *>();
    ASSERT_NE(ok, nullptr);
    testkit::leftClick(ok);
    // A second click must not emit again, or the count below would be 2.
    testkit::leftClick(ok);
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    EXPECT_EQ(outcome.count, 1);
    EXPECT_FALSE(outcome.hadResponse);
    EXPECT_EQ(outcome.errorText, QStringLiteral("Request timeout"));
}

TEST_F(LoginlessRequestOverlayTest, AClosedPortShowsTheConnectionError)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the listener is closed, a connection to that
    // number is refused, without relying on a fixed port being unused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();

    QPointer<LoginlessRequestOverlay> overlay = start(HostPort(QStringLiteral("127.0.0.1"), port));
    ASSERT_TRUE(testkit::waitUntil([&] { return !shownText(overlay).isEmpty(); }, 20000));
    const QString shown = plainText(shownText(overlay));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Cannot connect to the server: "))) << shown.toStdString();
    // The refusal must be reported as such, not through the time-out.
    EXPECT_FALSE(shown.contains(QStringLiteral("Request timeout")));
    EXPECT_EQ(outcome.count, 0);
    // The view is opaque: the page's colour, not the dimming.
    EXPECT_EQ(overlay->grab().toImage().pixelColor(2, 2).alpha(), 255);
}

TEST_F(LoginlessRequestOverlayTest, MarkupInTheErrorTextIsShownLiterally)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    QPointer<LoginlessRequestOverlay> overlay = start(HostPort(QStringLiteral("127.0.0.1"), port));
    // Calling the slot directly puts a chosen text into the view. No events are processed before
    // the label is read, so the real connection error cannot replace it meanwhile.
    overlay->onFinished(nullptr, QStringLiteral("a <i>b</i> & <a href=\"x\">c</a>"));
    const QString html = shownText(overlay);
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<a ")));
    // Rendering the markup undoes the escaping, so the text must come back exactly as given.
    EXPECT_TRUE(plainText(html).contains(QStringLiteral("a <i>b</i> & <a href=\"x\">c</a>")));
}

} // namespace
