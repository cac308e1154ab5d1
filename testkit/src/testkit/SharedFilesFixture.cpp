/*
 * Prepares two client profiles, alice and bob, for each test against a server shared by the whole
 * suite. The download folders are stored before any login, and the shared room's id is looked up
 * once both have synchronised.
 */
#include "testkit/SharedFilesFixture.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ServerFixture.h"

namespace testkit {

ServerFixture *SharedFilesFixture::s_server = nullptr;

namespace {

void setDownloadFolder(ViewClientProfile &client, const QString &path)
{
    FoldersConfig folders = FoldersConfig::getFrom(client.profile());
    folders.setDownloadDirPath(path);
    folders.saveTo(client.profile());
}

} // namespace

void SharedFilesFixture::SetUpTestSuite()
{
    // A failed start is not reported here but by the check in SetUp(), so each test fails with the
    // server's error text.
    s_server = new ServerFixture();
}

void SharedFilesFixture::TearDownTestSuite()
{
    delete s_server;
    s_server = nullptr;
}

void SharedFilesFixture::SetUp()
{
    ConfigFixture::SetUp();
    ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
    ASSERT_TRUE(aliceDownloads.isValid() && bobDownloads.isValid());
    alice = std::make_unique<ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
    bob = std::make_unique<ViewClientProfile>(*s_server, QStringLiteral("bob"), config());
    setDownloadFolder(*alice, aliceDownloads.path());
    setDownloadFolder(*bob, bobDownloads.path());
    // Without a login, general stays at -1.
    if (!isLoginWanted())
        return;
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    general = roomIdByName(*bob, QStringLiteral("General"));
    ASSERT_GT(general, 0);
}

void SharedFilesFixture::TearDown()
{
    // The clients were built on config(), so they go before the base class tears down. Resetting
    // is harmless when SetUp() stopped early and left them null.
    bob.reset();
    alice.reset();
    ConfigFixture::TearDown();
}

} // namespace testkit
