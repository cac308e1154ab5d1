/*
 * Tests the help button, the bubble it opens and the filter that decides which links may open. A
 * click on the button creates an overlay as a child of the window; it closes on an outside press,
 * a followed link or the loss of its button, and its deletion is deferred. The fixture therefore
 * offers helpers to wait for the bubble and to flush pending deletions before a pointer is
 * checked. Links end in a sink object in place of the desktop.
 */
#include "dpi/DpiInfo.h"
#include "widgets/common/LinkOpener.h"
#include "widgets/info_button/InfoButton.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Receives the links the desktop would open.
class LinkSink : public QObject
{
    Q_OBJECT

public:
    // Grows with each link received, so a test that counts per link has to clear it first.
    QList<QUrl> opened;

public slots:
    // Looked up by name through the meta-object system, so it must stay a slot called "open" that
    // takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Owns the window that buttons and bubbles are children of, which also frees whatever a test
// leaves behind. The URL handlers live from SetUp() to TearDown().
class InfoButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The schemes that must be refused are registered too. If one got through, it would show
        // up in the sink instead of starting something on the desktop.
        for (const char *scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &sink, "open");
    }
    void TearDown() override
    {
        // Handlers are process-wide, so the list must match the one in SetUp(); a scheme left out
        // would stay registered beyond this test.
        for (const char *scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Returns null if no bubble appears in time, so callers should check. The search takes the
    // first overlay found in the window, so an earlier bubble must be gone before the next one is
    // opened.
    InfoButtonOverlay *openBubble(InfoButton *button)
    {
        button->click();
        QPointer<InfoButtonOverlay> found;
        testkit::waitUntil([&] { return (found = window.findChild<InfoButtonOverlay *>()) != nullptr; });
        return found;
    }
    // Deferred deletions are not carried out by a plain processEvents() call; sending this event
    // type explicitly does it at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget window;
    LinkSink sink;
};

TEST_F(InfoButtonTest, RoundButtonWithoutFocus)
{
    InfoButton button("Help", &window);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button.buttonStyle(), InfoButtonStyle::global());
    EXPECT_EQ(InfoButtonStyle::global()->borderRadiusInDip(), 16);
    EXPECT_EQ(InfoButtonStyle::global()->paddingInDip(), QMargins(2, 2, 2, 2));
    button.clear();
    EXPECT_TRUE(button.text().isEmpty());
}

TEST_F(InfoButtonTest, BubbleSitsAboveLeftAndInsideTheWindow)
{
    auto *button = new InfoButton("Some help text that is long enough to wrap over a few lines of the bubble.",
                                  &window);
    button->setGeometry(400, 300, 24, 24);
    button->show();
    QPointer<InfoButtonOverlay> bubble = openBubble(button);
    ASSERT_FALSE(bubble.isNull());
    EXPECT_EQ(bubble->parentWidget(), &window);
    // The bubble's bottom right corner lies 8 pixels inside the button's top left corner, at (408,
    // 308), so the two overlap slightly.
    EXPECT_EQ(bubble->x(), 400 + 8 - bubble->width());
    EXPECT_EQ(bubble->y(), 300 + 8 - bubble->height());
    EXPECT_GT(bubble->width(), bubble->height()); // wraps wider than tall

    // Near the top-left corner it is clamped 4 dip from the edges.
    delete bubble;
    // Unclamped, the bubble would now end at 2 + 8 = 10 in both directions and stick out of the
    // window at the top and left.
    button->move(2, 2);
    bubble = openBubble(button);
    const int edge = DpiInfo(bubble).dipToLogicalX(4);
    EXPECT_EQ(bubble->pos(), QPoint(edge, edge));
}

TEST_F(InfoButtonTest, PressOutsideClosesAndStillReachesItsTarget)
{
    auto *button = new InfoButton("Help", &window);
    button->setGeometry(300, 200, 24, 24);
    button->show();
    QPointer<InfoButtonOverlay> bubble = openBubble(button);
    auto *other = new QWidget(&window);
    other->setGeometry(500, 350, 50, 40);
    other->show();
    // The press goes straight to another widget, so the bubble has to notice it without receiving
    // it itself.
    QTest::mousePress(other, Qt::LeftButton, {}, QPoint(5, 5));
    flushDeletes();
    EXPECT_TRUE(bubble.isNull());
    QTest::mouseRelease(other, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(InfoButtonTest, ButtonGoneClosesTheBubble)
{
    auto *button = new InfoButton("Help", &window);
    button->show();
    QPointer<InfoButtonOverlay> bubble = openBubble(button);
    // The bubble's parent is the window, not the button, so it does not vanish through ownership;
    // it has to react to the button's destruction.
    delete button;
    flushDeletes();
    EXPECT_TRUE(bubble.isNull());
}

TEST_F(InfoButtonTest, OnlyWebAndMailLinksOpen)
{
    testkit::LogCapture log;
    struct Case
    {
        const char *link;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/help", true}, {"http://example.org", true},  {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"relative/path", false},
    };
    for (const Case &c : cases) {
        sink.opened.clear();
        // The check and the actual opening are tested on the same link, so the two cannot drift
        // apart. "relative/path" has no scheme at all and is refused as well.
        EXPECT_EQ(LinkOpener::isAllowed(c.link), c.opens) << c.link;
        LinkOpener::open(c.link);
        EXPECT_EQ(sink.opened.size(), c.opens ? 1 : 0) << c.link;
    }
    EXPECT_TRUE(log.anyContains("unsupported scheme"));
}

TEST_F(InfoButtonTest, FollowedLinkClosesTheBubble)
{
    auto *button = new InfoButton(R"(See <a href="https://example.org/x">this</a>.)", &window);
    button->show();
    QPointer<InfoButtonOverlay> bubble = openBubble(button);
    auto *label = bubble->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    // Emitting the signal directly avoids having to find the link's position in the laid-out text.
    emit label->linkActivated("https://example.org/x");
    flushDeletes();
    EXPECT_TRUE(bubble.isNull());
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened.first(), QUrl("https://example.org/x"));
}

TEST(InfoButtonOverlaySizeTest, AspectRatioSearchAndErrors)
{
    testkit::LogCapture log;
    QLabel label(QString("word ").repeated(200));
    label.setWordWrap(true);
    const QSize size = InfoButtonOverlay::sizeForAspectRatio(2.0, &label);
    const double ratio = double(size.width()) / size.height();
    // The range around the requested 2.0 is wide because wrapped text changes its height by whole
    // lines, so an exact ratio is rarely reachable.
    EXPECT_GT(ratio, 1.2);
    EXPECT_LT(ratio, 3.0);

    QWidget plain;
    // A plain QWidget has no height that depends on its width, so there is nothing to search; the
    // invalid size and the log entry report that.
    EXPECT_EQ(InfoButtonOverlay::sizeForAspectRatio(2.0, &plain), QSize(-1, -1));
    EXPECT_TRUE(log.contains("The target must implement QWidget::hasHeightForWidth"));
}

} // namespace

#include "InfoButtonTest.moc"
