/*
 * Checks the issue and meeting tool bars and the meeting time label on two running clients. Alice
 * posts each message, a widget is then built on the view context of the client whose user should
 * see it, and the expectations compare it with that client's model or palette. Changes travel
 * either as requests through alice's network or, for bob's role, straight into his engine. Where a
 * change needs a round trip the tests poll with waitUntil; where nothing may happen they let
 * events run for a fixed time and then look.
 */
#include "../fixtures/Popups.h"
#include "../fixtures/TwoClients.h"

#include "IssueToolBar.h"
#include "MeetingDateTimeDurationDialog.h"
#include "MeetingToolBar.h"
#include "Model.h"
#include "SetIssueAssigneesButton.h"
#include "SetIssueStatusButton.h"
#include "SetIssueTypeButton.h"
#include "SetMeetingDateTimeDurationLabel.h"
#include "SetTextMessagePriorityButton.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessageNumberLabel.h"
#include "palette/MPalette.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"

#include "testkit/WidgetClick.h"

#include <QHBoxLayout>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;
using namespace client_server_protocol;
using text_message_view_kit_impl::TextMessageNumberLabel;

// In milliseconds, the unit of DateTimeDuration.
const qint64 Hour = 3600 * 1000;
// Start in UTC milliseconds, then the duration: half an hour, 1,800,000 ms.
const DateTimeDuration Standup(1'898'586'000'000, Hour / 2);

// The widgets of a layout in their order, without spacers.
QList<QWidget *> widgetsOf(QWidget *toolBar)
{
    QList<QWidget *> widgets;
    QLayout *layout = toolBar->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // QLayoutItem::widget() is null for spacers and nested layouts, so an index into the
        // result counts widgets and not layout items.
        if (QWidget *widget = layout->itemAt(i)->widget())
            widgets.append(widget);
    }
    return widgets;
}

class ToolBarsTest : public kit_test::TwoClients
{
protected:
    void SetUp() override
    {
        // The base comes first: the lines after it already use both clients.
        TwoClients::SetUp();
        alice->mainWindow()->show();
        bob->mainWindow()->show();
    }

    // Alice posts it, so she is the author in the tests about who may edit.
    qint64 postMeeting(const QString &text)
    {
        TextMessageProperties properties;
        properties.setDateTimeDuration(Standup);
        return post(*alice, text, TextMessageType::Meeting, TextMarkupType::TextPlain, properties);
    }

    // Writes to bob's own engine without a server request, so his widgets can be checked right
    // after the call. The relation is read first and just the moderator flag is changed, which
    // keeps his other properties in the room.
    void setBobModerator(bool moderator)
    {
        UserToRoomRelationEngine *relations = bob->engine()->userToRoomRelationEngine();
        const qint64 bobId = bob->model()->myUserId();
        UserToRoomRelationProperties properties =
            relations->findUserToRoomRelationByUserIdAndRoomId(bobId, design).properties();
        properties.setModerator(moderator);
        relations->updateUserToRoomRelation(UserToRoomRelation(bobId, design, properties));
    }
};

TEST_F(ToolBarsTest, AnIssueShowsItsControlsWithTheAssigneesAtTheRightEdge)
{
    const qint64 id = post(*alice, QStringLiteral("an issue"), TextMessageType::Issue);
    IssueToolBar toolBar(id, alice->viewContext(), alice->mainWidget());
    const QList<QWidget *> widgets = widgetsOf(&toolBar);
    // Fatal, because the lines below index the list up to 4.
    ASSERT_EQ(widgets.size(), 5);
    EXPECT_NE(qobject_cast<TextMessageNumberLabel *>(widgets[0]), nullptr);
    EXPECT_NE(qobject_cast<SetIssueTypeButton *>(widgets[1]), nullptr);
    EXPECT_NE(qobject_cast<SetIssueStatusButton *>(widgets[2]), nullptr);
    EXPECT_NE(qobject_cast<SetTextMessagePriorityButton *>(widgets[3]), nullptr);
    auto *assignees = qobject_cast<SetIssueAssigneesButton *>(widgets[4]);
    ASSERT_NE(assignees, nullptr);
    EXPECT_EQ(assignees->height(), DpiInfo(&toolBar).dipToLogicalY(22));
    EXPECT_EQ(static_cast<MLabel *>(widgets[0])->text(), QLatin1Char('#') + QString::number(id));
    EXPECT_EQ(toolBar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // Two widths show that the spare room goes between the priority and the assignees button: the
    // last one sticks to the right edge while the others stay in the left half.
    for (const int width : {400, 700}) {
        toolBar.resize(width, toolBar.sizeHint().height());
        toolBar.show();
        testkit::processEventsFor(10);
        // QRect::right() is left + width - 1, hence the extra 1. With a margin of 2 pixels at a
        // scale of 1, a width of 400 gives 397.
        EXPECT_EQ(assignees->geometry().right(), width - 1 - DpiInfo(&toolBar).dipToLogicalX(2)) << width;
        EXPECT_LT(widgets[3]->geometry().right(), width / 2) << width;
    }
}

TEST_F(ToolBarsTest, AMeetingShowsNumberPriorityAndTimeInADarkPalette)
{
    const qint64 id = postMeeting(QStringLiteral("standup"));
    MeetingToolBar toolBar(id, alice->viewContext(), alice->mainWidget());
    const QList<QWidget *> widgets = widgetsOf(&toolBar);
    ASSERT_EQ(widgets.size(), 3);
    auto *number = qobject_cast<TextMessageNumberLabel *>(widgets[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->textContrastLevel(), 1);
    EXPECT_TRUE(number->isTextElidingEnabled());
    EXPECT_NE(qobject_cast<SetTextMessagePriorityButton *>(widgets[1]), nullptr);
    auto *time = qobject_cast<SetMeetingDateTimeDurationLabel *>(widgets[2]);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(), Standup.toFormattedString());
    // The dark palette belongs to the tool bar alone: the global one stays light, while the lookup
    // from either child finds the dark one.
    EXPECT_FALSE(MPalette::global()->isDark());
    EXPECT_TRUE(MPalette::instance(time)->isDark());
    EXPECT_TRUE(MPalette::instance(number)->isDark());
    EXPECT_EQ(MPalette::instance(time)->tone(), QColor(0x808080));
}

TEST_F(ToolBarsTest, TheTimeLabelFollowsItsMeeting)
{
    const qint64 id = postMeeting(QStringLiteral("planning"));
    const qint64 other = postMeeting(QStringLiteral("other"));
    SetMeetingDateTimeDurationLabel label(id, alice->viewContext(), alice->mainWidget());
    label.show();
    EXPECT_EQ(label.text(), Standup.toFormattedString());

    // Only who may edit a meeting moves it: here its author, through the server.
    const DateTimeDuration moved(Standup.dateTimeUtcMillis() + Hour, Hour);
    // The other meeting is moved first, to the same new time. The wait for alice's stored copy
    // proves that the update has arrived, so an unchanged label means that it ignored a foreign id
    // and not that it was checked too early.
    alice->network()->sendSystemTriggeredRequest(
        SetMeetingDateTimeDurationRequest(Request::nextRequestId(), other, moved));
    ASSERT_TRUE(testkit::waitUntil([&] { return stored(*alice, other).properties().dateTimeDuration() == moved; }));
    EXPECT_EQ(label.text(), Standup.toFormattedString());
    alice->network()->sendSystemTriggeredRequest(
        SetMeetingDateTimeDurationRequest(Request::nextRequestId(), id, moved));
    ASSERT_TRUE(testkit::waitUntil([&] { return label.text() == moved.toFormattedString(); }));

    // Deleting the message hides the label; it does not keep showing the last time.
    alice->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), id));
    ASSERT_TRUE(testkit::waitUntil([&] { return label.isHidden(); }));

    const qint64 regular = post(*alice, QStringLiteral("not a meeting"));
    // Posted without a date and time, so the label is hidden straight from its constructor, with
    // no events in between.
    SetMeetingDateTimeDurationLabel none(regular, alice->viewContext(), alice->mainWidget());
    EXPECT_TRUE(none.isHidden());
}

TEST_F(ToolBarsTest, OnlyUsersWhoMayEditTheMeetingOpenItsEditor)
{
    const qint64 id = postMeeting(QStringLiteral("retro"));
    SetMeetingDateTimeDurationLabel bobs(id, bob->viewContext(), bob->mainWidget());
    bobs.show();
    EXPECT_FALSE(bobs.isClickable());
    testkit::leftClick(&bobs);
    // Leaves time for a dialog that would open with a delay; without it the empty list would prove
    // little.
    testkit::processEventsFor(50);
    EXPECT_TRUE(kit_test::visibleWidgets<MeetingDateTimeDurationDialog>().isEmpty());

    // The author opens one editor however often she clicks.
    SetMeetingDateTimeDurationLabel alices(id, alice->viewContext(), alice->mainWidget());
    alices.show();
    EXPECT_TRUE(alices.isClickable());
    testkit::leftClick(&alices);
    testkit::leftClick(&alices);
    ASSERT_TRUE(kit_test::waitForOneVisible<MeetingDateTimeDurationDialog>());
    // A second editor from the second click would have to turn up in this time.
    testkit::processEventsFor(50);
    EXPECT_EQ(kit_test::visibleWidgets<MeetingDateTimeDurationDialog>().size(), 1);

    // Bob becomes a moderator: the same label becomes clickable, and his profile opens
    // an editor of its own.
    setBobModerator(true);
    // Checked without a wait: the label has to follow the role within the engine's update itself.
    EXPECT_TRUE(bobs.isClickable());
    testkit::leftClick(&bobs);
    // Both clients live in one process, so the count covers both profiles: alice's editor, still
    // open, and bob's new one.
    EXPECT_TRUE(
        testkit::waitUntil([] { return kit_test::visibleWidgets<MeetingDateTimeDurationDialog>().size() == 2; }));
}

} // namespace
