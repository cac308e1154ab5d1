#include "../fixtures/ComposerFixture.h"

#include "RequestWatcher.h"
#include "impl/SendTextMessageButton.h"
#include "SelectTextMessagePriorityButton.h"
#include "impl/CancelableQuoteWidget.h"
#include "AttachmentPreviewListWidget.h"
#include "impl/ToolBar.h"
#include "core/Response.h"

#include <QFile>
#include <QTemporaryDir>

namespace composer_test {

namespace {

// Alice writes into a room she is not a member of ("Operations"): the server refuses.
class ComposerRefusalTest : public ComposerFixture
{
protected:
    bool isBobWanted() const override { return false; }
};

TEST_F(ComposerRefusalTest, ARefusedMessageKeepsTextReplyChoicesAndFiles)
{
    testkit::ClientProfile carol(*s_server, QStringLiteral("carol"));
    ASSERT_TRUE(carol.loginAndWaitForFirstSync());
    const qint64 operations = roomIdByName(carol, "Operations");
    ASSERT_GT(operations, 0);
    ASSERT_TRUE(alice->engine()->roomEngine()->findRoomByRoomId(operations).isNull());

    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("report.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("numbers");
    file.close();

    TextMessageEditorViewImpl *composer = makeComposer(*alice, operations);
    composer->toolBar()->priorityButton()->setTextMessagePriority(TextMessagePriority::Critical);
    composer->addFilesToAttach({path});
    type(composer, QStringLiteral("Let me in"));

    bool isRefused = false;
    QObject::connect(alice->network(), &Network::requestWatcherCreated, composer, [&](RequestWatcher *watcher) {
        QObject::connect(watcher, &RequestWatcher::response, composer,
                         [&](const client_server_protocol::Response &response) {
                             isRefused = response.error().hasError();
                         });
    });
    press(composer, Qt::Key_Return);
    ASSERT_TRUE(testkit::waitUntil([&] { return isRefused; }));
    testkit::processEventsFor(50);

    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Let me in"));
    EXPECT_EQ(composer->toolBar()->textMessagePriority(), TextMessagePriority::Critical);
    EXPECT_EQ(composer->attachmentList()->attachmentFiles(), QList<QString>({path}));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(composer->sendButton()->isEnabled());
}

} // namespace

} // namespace composer_test
