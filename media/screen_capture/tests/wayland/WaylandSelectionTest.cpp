/*
 * Runs complete selections, through the selector or the picker dialog, and checks what a caller
 * receives: a valid target, a null target or no pick at all. The results are set against the
 * portal's record of sessions and Close calls. The rule behind many of the tests is that a session
 * made by the portal is closed exactly once, when the last copy of its target goes or when the
 * selection fails. Tests that install their own Pipewire object must take it out again, since the
 * object is local to the test.
 */
#include "WaylandTargetFixture.h"

#include "ScreenCaptureTargetPickerDialog.h"
#include "impl/DesktopPortalScreenCaptureTargetSelector.h"
#include "impl/Pipewire.h"
#include "impl/UtilsLinux.h"
#include "impl/WaylandScreenCaptureTargetImpl.h"
#include "impl/WaylandScreenCaptureTargetPickerDialog.h"

#include <QPointer>
#include <QWidget>

#include <spa/param/video/raw.h>


using namespace screen_capture_impl;
using Method = testkit::FakeScreenCastPortal::Method;
using Answer = testkit::FakeScreenCastPortal::Answer;

TEST_F(WaylandSelection, AMonitorOrAWindowBecomesATargetOfItsKind)
{
    const struct
    {
        uint sourceType;
        ScreenCaptureTarget::Type type;
        const char *description;
    } cases[] = {
        {1, ScreenCaptureTarget::Screen, "Screen"},
        {2, ScreenCaptureTarget::Window, "Window"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        // The portal has to offer the kind before select() runs, because the target's type and
        // description follow from what it reports.
        setSourceType(c.sourceType);
        const QList<ScreenCaptureTarget> results = select();
        ASSERT_EQ(results.size(), 1);
        const ScreenCaptureTarget &target = results.first();
        EXPECT_TRUE(target.isValid());
        EXPECT_EQ(target.type(), c.type);
        EXPECT_EQ(target.description(), QString::fromLatin1(c.description));
        EXPECT_TRUE(target.currentScreenGeometry().isNull());
        // Asserted rather than expected, because the next lines go through this pointer.
        ASSERT_NE(waylandImpl(target), nullptr);
        // The worker must hold the node id of the fixture's source, which ties the target to the
        // stream the portal announced.
        EXPECT_EQ(waylandImpl(target)->worker()->nodeId(), source->nodeId());
        EXPECT_FALSE(waylandImpl(target)->worker()->isStreamActive()) << "idle until a capturer runs";
    }
}

TEST_F(WaylandSelection, CopiesAreEqualAndTwoSelectionsNever)
{
    const QList<ScreenCaptureTarget> first = select();
    const QList<ScreenCaptureTarget> second = select();
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    const ScreenCaptureTarget copy = first.first();
    EXPECT_TRUE(copy == first.first());
    // Nothing is scripted differently between the two selections, so equality has to depend on the
    // selection a target came from, not on what it shows. Both directions are compared to keep the
    // operator symmetric.
    EXPECT_FALSE(first.first() == second.first());
    EXPECT_FALSE(second.first() == first.first());
    EXPECT_FALSE(first.first() == ScreenCaptureTarget());
}

TEST_F(WaylandSelection, TheLastCopyClosesThePortalSessionOnce)
{
    QString session;
    {
        QList<ScreenCaptureTarget> results = select();
        ASSERT_EQ(results.size(), 1);
        ASSERT_EQ(portal->sessions().size(), 1);
        session = portal->sessions().first();
        const ScreenCaptureTarget copy = results.first();
        // Leaves copy as the only holder. The session must survive this and close when the inner
        // block ends.
        results.clear();
        testkit::processEventsFor(100);
        EXPECT_EQ(portal->closeCount(session), 0) << "a copy still holds the target";
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return portal->closeCount(session) == 1; }));
    // A second Close would arrive during this time and raise the count above 1.
    testkit::processEventsFor(100);
    EXPECT_EQ(portal->closeCount(session), 1);
}

// Each failure gives exactly one null target and one critical line naming the kind and the text. A
// cancel at Start is the exception: it also gives a null target, but is no error and logs nothing
// critical.
TEST_F(WaylandSelection, EachFailureEndsWithANullTargetAndItsLogLine)
{
    struct Case
    {
        Method method;
        Answer answer;
        const char *log; // null: no critical line at all
    };
    const Case cases[] = {
        {Method::CreateSession, Answer::Cancel,
         "Screen cast target selection error: SessionCreationFailed: CreateSession request was canceled"},
        {Method::SelectSources, Answer::End,
         "Screen cast target selection error: SelectSourcesFailed: SelectSources request was ended by the system"},
        {Method::Start, Answer::End, "Screen cast target selection error: StartFailed: Start request was ended by the system"},
        {Method::Start, Answer::Cancel, nullptr},
        {Method::OpenPipeWireRemote, Answer::CallError,
         "Screen cast target selection error: OpenPipeWireRemoteFailed: Failed to call OpenPipeWireRemote method: No "
         "remote for this session"},
    };
    for (const Case &c : cases) {
        // The trace text needs a real string, so the case without a log line gets its own.
        SCOPED_TRACE(c.log ? c.log : "cancel at Start");
        for (Method m : {Method::CreateSession, Method::SelectSources, Method::Start, Method::OpenPipeWireRemote})
            portal->setAnswer(m, m == c.method ? c.answer : Answer::Success);
        // Sessions of earlier cases stay in the portal's list. Comparing with this count tells
        // whether the present case made one at all, as a failed CreateSession may leave none to
        // close.
        const int sessionsBefore = portal->sessions().size();
        // Created anew for each case, so a line logged by an earlier one cannot satisfy the check.
        testkit::LogCapture log;
        const QList<ScreenCaptureTarget> results = select();
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.first().type(), ScreenCaptureTarget::Null);
        if (c.log)
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.log))) << log.messages().join('\n').toStdString();
        else
            EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages(QtCriticalMsg).join('\n').toStdString();
        // A session the portal made is closed with the selection.
        if (portal->sessions().size() > sessionsBefore) {
            const QString session = portal->sessions().last();
            EXPECT_TRUE(testkit::waitUntil([&] { return portal->closeCount(session) == 1; }));
        }
    }
}

TEST_F(WaylandSelection, AWorkerThatCannotStartGivesANullTargetAndClosesTheSession)
{
    Pipewire missing(QStringLiteral("libpipewire-missing.so.0"));
    Pipewire::setInstanceForTesting(&missing);
    testkit::LogCapture log;
    const QList<ScreenCaptureTarget> results = select();
    // Taken out before the assertions, because a failing ASSERT returns at once and would leave a
    // pointer to the destroyed local object.
    Pipewire::setInstanceForTesting(nullptr);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().type(), ScreenCaptureTarget::Null);
    EXPECT_TRUE(log.contains(QStringLiteral("Pipewire library not loaded")));
    // The session exists although no target came of it, since the portal's part succeeded and only
    // the worker failed. Closing it is then up to the selection.
    ASSERT_EQ(portal->sessions().size(), 1);
    const QString session = portal->sessions().first();
    EXPECT_TRUE(testkit::waitUntil([&] { return portal->closeCount(session) == 1; }));
}

TEST_F(WaylandSelection, ThePickerRunsOneSelectionAndDeletesItself)
{
    QWidget owner;
    // The dialog deletes itself, so it is created with new and watched through a QPointer, which
    // turns null at that moment and serves as the sign that the selection is over.
    QPointer<ScreenCaptureTargetPickerDialog> dialog = new WaylandScreenCaptureTargetPickerDialog(&owner);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->property("excludedFromCapturableWindowsList").toBool());
    QList<ScreenCaptureTarget> picked;
    QObject::connect(dialog, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked,
                     [&](const ScreenCaptureTarget &target) { picked.append(target); });
    dialog->popup();
    // The second popup() must not start another selection; a single CreateSession call and a
    // single pick show that.
    dialog->popup();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }, 20000));
    EXPECT_EQ(portal->calls(Method::CreateSession).size(), 1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_TRUE(picked.first().isValid());
    EXPECT_EQ(picked.first().type(), ScreenCaptureTarget::Screen);
}

// The selector reports a cancel as a null target, and the dialog must swallow it instead of
// passing it on as a pick. The session made before Start still has to be closed.
TEST_F(WaylandSelection, APickerCancelledAtStartPicksNothing)
{
    portal->setAnswer(Method::Start, Answer::Cancel);
    QWidget owner;
    QPointer<ScreenCaptureTargetPickerDialog> dialog = new WaylandScreenCaptureTargetPickerDialog(&owner);
    int pickedCount = 0;
    QObject::connect(dialog, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, [&] { ++pickedCount; });
    testkit::LogCapture log;
    dialog->popup();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }, 20000));
    EXPECT_EQ(pickedCount, 0);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages(QtCriticalMsg).join('\n').toStdString();
    ASSERT_EQ(portal->sessions().size(), 1);
    const QString session = portal->sessions().first();
    EXPECT_TRUE(testkit::waitUntil([&] { return portal->closeCount(session) == 1; }));
}

TEST_F(WaylandSelection, WithoutThePipeWireLibraryThePickerOnlySaysSo)
{
    // Checked first with the library present, so that the false results below can come only from
    // the replaced Pipewire object.
    EXPECT_TRUE(UtilsLinux::isWaylandScreenCaptureSupported());
    Pipewire missing(QStringLiteral("libpipewire-missing.so.0"));
    Pipewire::setInstanceForTesting(&missing);
    EXPECT_FALSE(UtilsLinux::isWaylandScreenCaptureSupported());
    EXPECT_FALSE(ScreenCaptureTarget::isWaylandScreenCaptureSupported());
    QWidget owner;
    QPointer<ScreenCaptureTargetPickerDialog> dialog = new WaylandScreenCaptureTargetPickerDialog(&owner);
    int pickedCount = 0;
    QObject::connect(dialog, &ScreenCaptureTargetPickerDialog::screenCaptureTargetPicked, [&] { ++pickedCount; });
    testkit::LogCapture log;
    dialog->popup();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    // The replacement stays until the dialog is gone, so everything popup() sets off finds the
    // library missing.
    Pipewire::setInstanceForTesting(nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Screen capturing is not supported for Wayland desktop sessions")));
    EXPECT_EQ(pickedCount, 0);
    // No call of any kind reached the portal, so the dialog gave up before opening a session.
    EXPECT_TRUE(portal->calls().isEmpty());
}

// Has a portal on the bus that lacks the ScreenCast interface. It builds on PortalFixture directly
// and so runs without a PipeWire daemon.
class WaylandSelectionWithoutScreenCast : public PortalFixture
{
protected:
    bool withScreenCast() const override { return false; }
};

// The two report the same lack differently: the selector still delivers one null target to its
// caller, while the dialog logs its own message and deletes itself.
TEST_F(WaylandSelectionWithoutScreenCast, ThePickerAndTheSelectorEndAtOnce)
{
    EXPECT_FALSE(UtilsLinux::isWaylandScreenCaptureSupported());
    {
        testkit::LogCapture log;
        QList<ScreenCaptureTarget> results;
        DesktopPortalScreenCaptureTargetSelector selector(nullptr);
        QObject::connect(&selector, &DesktopPortalScreenCaptureTargetSelector::screenCaptureTargetSelected,
                         [&](const ScreenCaptureTarget &target) { results.append(target); });
        selector.startScreenCaptureTargetSelection();
        ASSERT_TRUE(testkit::waitUntil([&] { return !results.isEmpty(); }));
        // Time for a second result to arrive, which the size check would then catch.
        testkit::processEventsFor(50);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results.first().type(), ScreenCaptureTarget::Null);
        EXPECT_TRUE(log.contains(QStringLiteral("ScreenCast not supported")));
    }
    {
        testkit::LogCapture log;
        QWidget owner;
        QPointer<ScreenCaptureTargetPickerDialog> dialog = new WaylandScreenCaptureTargetPickerDialog(&owner);
        dialog->popup();
        ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
        EXPECT_TRUE(log.contains(QStringLiteral("Screen capturing is not supported for Wayland desktop sessions")));
    }
}
