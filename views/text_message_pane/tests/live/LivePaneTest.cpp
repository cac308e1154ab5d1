// Two clients logged in to the in-process server: what alice writes, edits and deletes
// reaches bob's open pane in place, without a rebuild.

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessagePane.h"
#include "TextMessageProperties.h"
#include "TextMessageWidget.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "core/Request.h"
#include "impl/SelectionEngine.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/TextMessageWidgetImpl.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "widgets/pile/PileWidgetItem.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace text_message_pane_impl;

// Alice sends requests and bob's side is observed, so every change has to cross the server before
// an expectation can hold: the request goes out from alice's network, bob's engine stores the
// result, and his pane then updates its items. None of this is synchronous, so the test polls with
// waitUntil, first on bob's engine in post() and then on what his widgets show through
// shownText(). The pane works on bob's view context and bob on alice's app context, which fixes
// the order of creation and teardown.
class LivePaneTest : public testkit::ConfigFixture
{
protected:
    // A failed ASSERT here skips the test body but TearDown still runs, so it has to cope with
    // pointers that were not set yet.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        server = std::make_unique<testkit::ServerFixture>();
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("alice"), config());
        bob = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("bob"), config(),
                                                           alice->appContext());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        // The room id comes from bob's own data, so his first sync has to be done before the
        // lookup.
        design = testkit::roomIdByName(*bob, QStringLiteral("Design"));
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // Users go before what they use: the pane, then bob, then alice, then the server. The
        // explicit resets also make sure that all four are gone before ConfigFixture::TearDown
        // runs.
        pane.reset();
        bob.reset();
        alice.reset();
        server.reset();
        ConfigFixture::TearDown();
    }

    static TextMessage stored(const testkit::ClientProfile &client, qint64 textMessageId)
    {
        return client.engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    }

    // Alice's new message in Design; its id once bob holds it, or -1.
    qint64 post(const QString &text)
    {
        using namespace client_server_protocol;
        alice->network()->sendSystemTriggeredRequest(CreateTextMessageRequest(
            Request::nextRequestId(), design, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
            TextMessageProperties().toByteArray()));
        qint64 id = -1;
        // The request returns no id, so the message is recognised by its text as the newest
        // top-level one in the room. Each text must therefore differ from the one before: posting
        // "hello bob" twice could match the older message and return its id.
        const bool arrived = testkit::waitUntil([&] {
            const TextMessage last = bob->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(design);
            id = last.text() == text ? last.textMessageId() : -1;
            return id > 0;
        });
        return arrived ? id : -1;
    }

    TextMessageStackView *view() const
    {
        return static_cast<TextMessagePaneImpl *>(pane.get())->stackView();
    }

    // Reads the body widget, not the engine, so a match proves that the pane itself was updated.
    // An absent item, another widget type or a missing body gives an empty string, which lets
    // callers poll before the message has arrived.
    QString shownText(qint64 textMessageId) const
    {
        const int index = view()->indexOfTextMessageItem(textMessageId);
        auto *widget =
            index < 0 ? nullptr : qobject_cast<text_message_widget_impl::TextMessageWidgetImpl *>(view()->itemAt(index)->widget());
        return widget && widget->bubble()->bodyWidget() ? widget->bubble()->bodyWidget()->plainText() : QString();
    }

    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ViewClientProfile> bob;
    std::unique_ptr<text_message_pane::TextMessagePane> pane;
    qint64 design = -1;
};

TEST_F(LivePaneTest, AnothersMessageEditAndDeleteReachAnOpenPane)
{
    const qint64 first = post(QStringLiteral("before the pane opened"));
    ASSERT_GT(first, 0);
    pane.reset(text_message_pane::TextMessagePane::createImpl(design, -1, bob->viewContext(), nullptr));
    pane->resize(600, 500);
    pane->show();
    // Connected after the pane is shown, so resets from its opening are not counted.
    QSignalSpy resets(view(), &TextMessageStackView::itemsResetted);
    PileWidgetItem *firstItem = view()->itemAt(view()->indexOfTextMessageItem(first));

    const qint64 id = post(QStringLiteral("hello bob"));
    ASSERT_GT(id, 0);
    // post() only waits for bob's engine; the pane needs its own wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return shownText(id) == QStringLiteral("hello bob"); }));
    EXPECT_EQ(view()->verticalOffset(), view()->maxVerticalOffset());
    EXPECT_GT(view()->indexOfTextMessageItem(id), view()->indexOfTextMessageItem(first));

    using namespace client_server_protocol;
    server->clock().advance(2000);
    // An update request carries type and properties along with the text, so both are taken from
    // alice's stored copy to stay unchanged.
    const TextMessage message = stored(*alice, id);
    alice->network()->sendSystemTriggeredRequest(UpdateTextMessageRequest(
        Request::nextRequestId(), id, message.textMessageType(), TextMarkupType::TextPlain,
        QStringLiteral("hello bob, edited"), message.properties().toByteArray()));
    ASSERT_TRUE(testkit::waitUntil([&] { return shownText(id) == QStringLiteral("hello bob, edited"); }));

    alice->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), id));
    ASSERT_TRUE(testkit::waitUntil([&] { return view()->indexOfTextMessageItem(id) == -1; }));
    EXPECT_TRUE(stored(*bob, id).isNull());

    // All of it in place: no rebuild, the older item is the same object.
    EXPECT_EQ(resets.count(), 0);
    // Equal text would not tell a rebuilt item from a kept one, so the pointers are compared.
    EXPECT_EQ(view()->itemAt(view()->indexOfTextMessageItem(first)), firstItem);
    const auto *selection = static_cast<TextMessagePaneImpl *>(pane.get())->selectionEngine();
    EXPECT_EQ(selection->itemSelections().size(), view()->itemCount());
}

} // namespace
