/*
 * Runs the cache against a local HTTP server and checks what it returns, announces and requests. A
 * test sets up routes, asks for URLs and spins the event loop until enough webResourceLoaded
 * signals are recorded in a shared list. Request counts on the server tell a download from an
 * answer out of memory. Where a signal must not come, the loop runs a little longer before the
 * list is checked.
 */
#include "WebResourceCache.h"
#include "impl/WebResourceCacheImpl.h"

#include "testkit/EventLoopWait.h"
#include "testkit/HttpServer.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include <memory>

using testkit::HttpServer;
using web_resource_cache::WebResourceCacheImpl;
using web_resource_cache::WebResourceLimits;

namespace {

// Copy of one signal's arguments. The needies are there to be compared as pointers.
struct Loaded
{
    QUrl url;
    QByteArray data;
    QList<QObject *> needies;
};

// A cache over its own network access manager, recording every webResourceLoaded.
class WebResourceCacheTest : public ::testing::Test
{
protected:
    // A test calls this again to get other limits; the cache made in SetUp() is then destroyed.
    // The cache is also the context of the connection, so the recording ends with it.
    void makeCache(const WebResourceLimits &limits = WebResourceLimits())
    {
        cache = std::make_unique<WebResourceCacheImpl>(&manager, limits, nullptr);
        QObject::connect(cache.get(), &WebResourceCache::webResourceLoaded, cache.get(),
                         [this](const QUrl &url, const QByteArray &data, const QList<QObject *> &needies) {
                             loaded.append(Loaded{url, data, needies});
                         });
    }

    void SetUp() override { makeCache(); }

    // The count is the total since the test began, as the list is not cleared between loads. It
    // accepts more than asked for, so tests that need an exact number check the size afterwards.
    bool waitForLoads(int count) { return testkit::waitUntil([&] { return loaded.size() >= count; }, 30000); }

    static HttpServer::Response body(const QByteArray &bytes)
    {
        HttpServer::Response response;
        response.body = bytes;
        response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "image/png"));
        return response;
    }

    HttpServer server;
    QNetworkAccessManager manager;
    // Declared after the manager and so destroyed before it, which lets running downloads abort
    // their replies while the manager still exists.
    std::unique_ptr<WebResourceCacheImpl> cache;
    QList<Loaded> loaded;
};

// Three asks are made before the event loop runs, so they all meet the same download; a later one
// finds the stored data.
TEST_F(WebResourceCacheTest, TwoNeediesShareOneRequestAndLaterAsksAreServedFromMemory)
{
    server.route("/a.png", body("picture-a"));
    QObject first;
    QObject second;
    testkit::LogCapture log;

    EXPECT_TRUE(cache->fetchWebResource(server.url("/a.png"), &first).isEmpty());
    EXPECT_TRUE(cache->fetchWebResource(server.url("/a.png"), &second).isEmpty());
    // The same needy again while downloading: recorded once, without complaint.
    EXPECT_TRUE(cache->fetchWebResource(server.url("/a.png"), &first).isEmpty());

    ASSERT_TRUE(waitForLoads(1));
    // Gives a surplus second signal time to arrive before the exact count is checked.
    testkit::processEventsFor(50);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].url, server.url("/a.png"));
    EXPECT_EQ(loaded[0].data, QByteArray("picture-a"));
    // The order of asking is kept, and the repeated ask of the first adds nothing.
    EXPECT_EQ(loaded[0].needies, (QList<QObject *>{&first, &second}));
    EXPECT_EQ(server.requestCount("/a.png"), 1);
    // The cache checks the list before it calls addResourceNeedy(), so the downloader's own
    // duplicate message must not appear.
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Duplicated resourceNeedy")));

    QObject third;
    // Data comes back at once, so this needy is not registered and no further signal follows.
    EXPECT_EQ(cache->fetchWebResource(server.url("/a.png"), &third), QByteArray("picture-a"));
    testkit::processEventsFor(50);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(server.requestCount("/a.png"), 1);
}

TEST_F(WebResourceCacheTest, NeedyDestroyedWhileDownloadingIsLeftOut)
{
    server.route("/b.png", body("b"));
    QObject kept;
    auto gone = std::make_unique<QObject>();
    cache->fetchWebResource(server.url("/b.png"), gone.get());
    cache->fetchWebResource(server.url("/b.png"), &kept);
    // Destroyed before the event loop has run, so the download is still open and has to drop the
    // pointer from its list.
    gone.reset();

    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(loaded[0].needies, QList<QObject *>{&kept});
}

TEST_F(WebResourceCacheTest, FailedDownloadAnnouncesEmptyDataAndIsNotRetried)
{
    QObject needy;
    // No route is set up for this path, so the download is expected to fail.
    cache->fetchWebResource(server.url("/missing.png"), &needy);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_TRUE(loaded[0].data.isEmpty());
    EXPECT_EQ(loaded[0].needies, QList<QObject *>{&needy});

    EXPECT_TRUE(cache->fetchWebResource(server.url("/missing.png"), &needy).isEmpty());
    testkit::processEventsFor(100);
    EXPECT_EQ(server.requestCount("/missing.png"), 1);
    EXPECT_EQ(loaded.size(), 1);
    // fetchWebResource() returns empty data both for a failed URL and for one still loading;
    // contains() shows that the failure was really stored.
    EXPECT_TRUE(cache->contains(server.url("/missing.png")));
}

TEST_F(WebResourceCacheTest, FollowsRedirectsBetweenWebAddresses)
{
    server.route("/real.png", body("real"));
    server.redirect("/moved.png", server.url("/real.png").toEncoded());
    QObject needy;
    cache->fetchWebResource(server.url("/moved.png"), &needy);
    ASSERT_TRUE(waitForLoads(1));
    // Announced and stored under the address that was asked for, not the one the redirect led to.
    EXPECT_EQ(loaded[0].url, server.url("/moved.png"));
    EXPECT_EQ(loaded[0].data, QByteArray("real"));
}

// The first six addresses are refused in start(), before any request is made. The last three are
// valid http addresses on the server that redirect to another scheme, so they have to fail on the
// way.
TEST_F(WebResourceCacheTest, OnlyWebAddressesAreFetchedAlsoAfterRedirects)
{
    const QByteArray secret = "never-read";
    server.route("/real.png", body(secret));
    server.redirect("/to-file", "file:///etc/hostname");
    server.redirect("/to-qrc", "qrc:/svg_emoticons_impl/01-smiles/grinning-face.svg");
    server.redirect("/to-ftp", "ftp://127.0.0.1/x");

    const QList<QUrl> urls = {
        QUrl(QStringLiteral("file:///etc/hostname")),
        QUrl(QStringLiteral("qrc:/anything.png")),
        QUrl(QStringLiteral(":/anything.png")),
        QUrl(QStringLiteral("data:image/png;base64,AAAA")),
        QUrl(QStringLiteral("ftp://127.0.0.1/x.png")),
        QUrl(QStringLiteral("http:///no-host.png")),
        server.url("/to-file"),
        server.url("/to-qrc"),
        server.url("/to-ftp"),
    };
    QObject needy;
    // One needy waits for nine different downloads here. The returned data says little, being
    // empty for a running download as well; the recorded loads below decide.
    for (const QUrl &url : urls)
        EXPECT_TRUE(cache->fetchWebResource(url, &needy).isEmpty()) << url.toString().toStdString();
    ASSERT_TRUE(waitForLoads(int(urls.size())));
    for (const Loaded &load : std::as_const(loaded)) {
        EXPECT_TRUE(load.data.isEmpty()) << load.url.toString().toStdString();
        EXPECT_EQ(load.needies, QList<QObject *>{&needy});
    }
    // Each refused address ended once.
    testkit::processEventsFor(100);
    // Nine addresses, nine signals: a refused one may neither stay silent nor report twice.
    EXPECT_EQ(loaded.size(), urls.size());
}

TEST_F(WebResourceCacheTest, RequestsCarryNoCookiesOrCredentials)
{
    server.route("/c.png", body("c"));
    QObject needy;
    cache->fetchWebResource(server.url("/c.png"), &needy);
    ASSERT_TRUE(waitForLoads(1));
    // Looks at what reached the server, so headers added by the network access manager are covered
    // too.
    const auto headers = server.lastRequestHeaders("/c.png");
    EXPECT_FALSE(headers.contains("cookie"));
    EXPECT_FALSE(headers.contains("authorization"));
}

// Tries both size checks and their boundary: 16777217 bytes with a Content-Length are refused from
// the header, the same number without one while reading, and exactly 16777216 bytes get through.
TEST_F(WebResourceCacheTest, OversizedBodiesAreCutOff)
{
    const qint64 limit = WebResourceLimits().maxResourceBytes;
    HttpServer::Response announced = body(QByteArray(limit + 1, 'x'));
    server.route("/announced.png", announced);
    // Without a Content-Length the body is counted while it arrives.
    HttpServer::Response streamed = body(QByteArray(limit + 1, 'y'));
    streamed.sendContentLength = false;
    server.route("/streamed.png", streamed);
    HttpServer::Response exact = body(QByteArray(limit, 'z'));
    exact.sendContentLength = false;
    server.route("/exact.png", exact);

    QObject needy;
    cache->fetchWebResource(server.url("/announced.png"), &needy);
    cache->fetchWebResource(server.url("/streamed.png"), &needy);
    cache->fetchWebResource(server.url("/exact.png"), &needy);
    ASSERT_TRUE(waitForLoads(3));
    // The downloads run side by side and may end in any order, so each is recognised by its path.
    for (const Loaded &load : std::as_const(loaded)) {
        if (load.url.path() == QLatin1String("/exact.png"))
            EXPECT_EQ(load.data.size(), limit);
        else
            EXPECT_TRUE(load.data.isEmpty()) << load.url.toString().toStdString();
    }
}

TEST_F(WebResourceCacheTest, StalledTransferTimesOut)
{
    WebResourceLimits limits;
    // Far below the default of 30000 ms, which is as long as waitForLoads() itself waits.
    limits.transferTimeoutMs = 300;
    makeCache(limits);
    HttpServer::Response stalled;
    stalled.stall = true;
    server.route("/stalled.png", stalled);
    QObject needy;
    cache->fetchWebResource(server.url("/stalled.png"), &needy);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_TRUE(loaded[0].data.isEmpty());
}

TEST_F(WebResourceCacheTest, CacheKeepsItsByteLimitByEvictingTheLeastRecentlyUsed)
{
    WebResourceLimits limits;
    // An entry costs 900 bytes of data, 128 of overhead and the length of its URL. Two come to
    // 2056 plus their URLs and fit; three need at least 3084 and do not.
    limits.maxCacheBytes = 3000;
    makeCache(limits);
    for (const char *path : {"/1.png", "/2.png", "/3.png"})
        server.route(path, body(QByteArray(900, 'p')));
    QObject needy;
    cache->fetchWebResource(server.url("/1.png"), &needy);
    // Waiting for each load before the next request fixes the order of use.
    ASSERT_TRUE(waitForLoads(1));
    cache->fetchWebResource(server.url("/2.png"), &needy);
    ASSERT_TRUE(waitForLoads(2));
    // Using the first makes the second the least recently used.
    EXPECT_FALSE(cache->fetchWebResource(server.url("/1.png"), &needy).isEmpty());
    cache->fetchWebResource(server.url("/3.png"), &needy);
    // Storing the third puts the order at 3, 1, 2, newest first, so the second is dropped and the
    // total falls back under the limit.
    ASSERT_TRUE(waitForLoads(3));

    EXPECT_TRUE(cache->contains(server.url("/1.png")));
    EXPECT_FALSE(cache->contains(server.url("/2.png")));
    EXPECT_TRUE(cache->contains(server.url("/3.png")));
    EXPECT_LE(cache->cachedBytes(), limits.maxCacheBytes);

    // An evicted resource is downloaded again when asked for.
    EXPECT_TRUE(cache->fetchWebResource(server.url("/2.png"), &needy).isEmpty());
    ASSERT_TRUE(waitForLoads(4));
    // The second request proves that eviction forgot the data, unlike the repeated asks in the
    // tests above.
    EXPECT_EQ(server.requestCount("/2.png"), 2);
}

TEST_F(WebResourceCacheTest, DestroyingTheCacheAbortsRunningDownloads)
{
    HttpServer::Response stalled;
    stalled.stall = true;
    server.route("/stalled.png", stalled);
    QObject needy;
    cache->fetchWebResource(server.url("/stalled.png"), &needy);
    // Waits until the request has reached the server, so that the cache is destroyed in the middle
    // of a transfer.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.requestCount("/stalled.png") == 1; }));
    cache.reset();
    testkit::processEventsFor(100);
    // Aborting must not be announced as a failed load.
    EXPECT_TRUE(loaded.isEmpty());
}

// The cache is not deleted here: its parent does that at the end of the test.
TEST(WebResourceCacheFactory, CreatesACacheOwnedByItsParent)
{
    QObject parent;
    QNetworkAccessManager manager;
    WebResourceCache *cache = WebResourceCache::createImpl(&manager, &parent);
    EXPECT_EQ(cache->parent(), &parent);
    EXPECT_NE(qobject_cast<WebResourceCacheImpl *>(cache), nullptr);
}

} // namespace
