// Pictures that message text takes from the web: served by a loopback HTTPS server,
// shown as a placeholder until they arrive.

#include "../fixtures/OfflineMessages.h"

#include "dpi/DpiInfo.h"
#include "impl/bubble_widget/TextImageHandler.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"

#include "testkit/HttpServer.h"
#include "testkit/TestCertificates.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QSslConfiguration>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace message_widget_test;
using text_message_widget_impl::TextImageHandler;
using text_message_widget_impl::TextMessageWidgetImpl;

namespace {

// Encodes a one-colour picture in memory: the buffer writes straight into the byte array that is
// returned. The flat colour keeps the encoded bytes small even for a large size, while decoding
// still has to fill all the pixels; 3000 by 3000 at four bytes each is 36 million bytes.
QByteArray png(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs an HTTPS server with a localhost certificate for each test. A test first calls serve, then
// showPicture, and then waits for hasPicture or a request count, because the picture arrives
// through the event loop.
class WebImagesTest : public OfflineMessages
{
protected:
    void SetUp() override
    {
        OfflineMessages::SetUp();
        const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
        // This is a copy of the process-wide default, so the added authority counts only after
        // setDefaultConfiguration. The default outlives the test, hence the check that keeps later
        // SetUp calls from adding the same certificate again.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!configuration.caCertificates().contains(certificates.caCertificate())) {
            configuration.addCaCertificate(certificates.caCertificate());
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
        server = std::make_unique<testkit::HttpServer>(certificates.localhost().certificate,
                                                       certificates.localhost().privateKey);
    }

    void TearDown() override
    {
        server.reset();
        OfflineMessages::TearDown();
    }

    // The content type is image/png whatever the body holds, so a test can also serve bytes that
    // cannot be decoded.
    void serve(const QByteArray &path, const QByteArray &body)
    {
        testkit::HttpServer::Response response;
        response.headers = {{"Content-Type", "image/png"}};
        response.body = body;
        server->route(path, response);
    }

    // A message of a paragraph and the picture, shown at 600 pixels.
    TextMessageWidgetImpl *showPicture(qint64 id, const QByteArray &path, const QString &attributes = QString())
    {
        // Both strings go through a single arg call, so a percent sequence in the URL cannot be
        // taken for the second place marker. Ids 1 and 2 are created 1000 and 2000 after Noon, so
        // creation times follow the ids.
        store({.id = id,
               .text = QStringLiteral("<p>look</p><img src=\"%1\" %2/>").arg(server->url(path).toString(), attributes),
               .markup = TextMarkupType::TextHtml,
               .created = Noon + id * 1000});
        return list->add(id);
    }

    // Asks the laid-out document itself, so a true result means that the picture has reached the
    // widget's text, not merely that it was downloaded. An invalid variant means there is nothing
    // for this URL yet.
    static bool hasPicture(TextMessageWidgetImpl *widget, const QUrl &url)
    {
        return widget->bubble()->bodyWidget()->document()->resource(QTextDocument::ImageResource, url).isValid();
    }

    int dipY(int d) const { return DpiInfo(list->window()).dipToLogicalY(d); }

    std::unique_ptr<testkit::HttpServer> server;
};

TEST_F(WebImagesTest, APlaceholderStandsInUntilThePictureArrivesAndTheBubbleGrows)
{
    serve("/tall.png", png(QSize(200, 500)));
    TextMessageWidgetImpl *widget = showPicture(1, "/tall.png");
    // Measured before the first wait, while the placeholder still determines the height.
    const int placeholderHeight = widget->heightForWidth(600);
    ASSERT_TRUE(testkit::waitUntil([&] { return hasPicture(widget, server->url("/tall.png")); }));
    EXPECT_EQ(server->requestCount("/tall.png"), 1);
    // The height is waited for separately, since a resource in the document does not prove that
    // the layout has taken it up. Where 160 dip are 160 logical pixels, the growth is 500 - 160 =
    // 340.
    ASSERT_TRUE(testkit::waitUntil([&] { return widget->heightForWidth(600) > placeholderHeight; }));
    // The picture's 500 pixels replace the placeholder's 160 dip.
    EXPECT_EQ(widget->heightForWidth(600) - placeholderHeight, 500 - dipY(160));
    MessageList::place(widget, 600);
    EXPECT_GE(widget->bubble()->bodyWidget()->height(), 500);

    // Another message with the same picture takes it from the cache.
    TextMessageWidgetImpl *again = list->add(1);
    EXPECT_TRUE(testkit::waitUntil([&] { return hasPicture(again, server->url("/tall.png")); }));
    EXPECT_EQ(server->requestCount("/tall.png"), 1);
}

TEST_F(WebImagesTest, ABrokenOrMissingPictureKeepsThePlaceholder)
{
    serve("/broken.png", QByteArray("this is no picture"));
    TextMessageWidgetImpl *broken = showPicture(1, "/broken.png");
    TextMessageWidgetImpl *missing = showPicture(2, "/missing.png");
    // Both heights are taken before the event loop gets to run in the wait below, and serve as the
    // reference for the checks at the end.
    const int brokenHeight = broken->heightForWidth(600);
    const int missingHeight = missing->heightForWidth(600);
    // The counts show that the requests reached the server, not that the answers were handled,
    // which is why more event processing follows before anything is checked.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return server->requestCount("/broken.png") == 1 && server->requestCount("/missing.png") == 1; }));
    // Whatever arrives is handled within a few turns of the event loop.
    testkit::processEventsFor(200);
    EXPECT_FALSE(hasPicture(broken, server->url("/broken.png")));
    EXPECT_FALSE(hasPicture(missing, server->url("/missing.png")));
    EXPECT_EQ(broken->heightForWidth(600), brokenHeight);
    EXPECT_EQ(missing->heightForWidth(600), missingHeight);
    EXPECT_FALSE(broken->grab().isNull());
}

TEST_F(WebImagesTest, AWidgetGoneBeforeItsPictureIsDecodedDropsTheResult)
{
    // A large picture, so that its decoding is still running when the widget goes.
    serve("/late.png", png(QSize(3000, 3000)));
    TextMessageWidgetImpl *widget = showPicture(1, "/late.png");
    ASSERT_TRUE(testkit::waitUntil([&] { return server->requestCount("/late.png") == 1; }));
    // A single future watcher among the widget's children marks a decoding in progress. The result
    // is left unchecked on purpose: if the decoding ends too quickly to be seen, the wait runs out
    // after 2000 ms and the test goes on.
    testkit::waitUntil([&] { return widget->findChildren<QFutureWatcherBase *>().size() == 1; }, 2000);
    delete widget;
    // Lets the jobs in the global pool finish first, so that whatever they post is delivered in
    // the event processing below, when the widget no longer exists.
    QThreadPool::globalInstance()->waitForDone(10000);
    testkit::processEventsFor(100);
    // A new widget of the message still gets the picture.
    TextMessageWidgetImpl *again = list->add(1);
    EXPECT_TRUE(testkit::waitUntil([&] { return hasPicture(again, server->url("/late.png")); }));
}

TEST_F(WebImagesTest, AGiantSizeAttributeStaysUnderTheCeilingWhenThePictureArrives)
{
    serve("/small.png", png(QSize(6, 10)));
    // The attributes ask for far more than the served 6 by 10 pixels, so the height limit has to
    // hold against the attributes, not the picture's own size.
    TextMessageWidgetImpl *widget = showPicture(1, "/small.png", QStringLiteral("width=\"30000\" height=\"10000000\""));
    ASSERT_TRUE(testkit::waitUntil([&] { return hasPicture(widget, server->url("/small.png")); }));
    const int ceiling = dipY(TextImageHandler::MaxImageSideInDip);
    MessageList::place(widget, 700);
    // The extra 200 dip leave room for the paragraph and for what surrounds the picture in the
    // widget.
    EXPECT_LE(widget->height(), ceiling + dipY(200));
    // The lower bound keeps the test from passing when the picture merely collapses to a small
    // height.
    EXPECT_GT(widget->height(), ceiling / 2) << "the picture keeps a height near the ceiling";
    // Painting scales the small picture in the painter.
    EXPECT_FALSE(widget->grab().isNull());
}

} // namespace
