/*
 * Builds a column of buttons and connects each to a slot that acts on the profile's engine or
 * controller. The user and room slots share one path: take the current ids, draw one, pass it to
 * the engine's delete call. Text messages go to a separate deleter object that ends by itself, so
 * that slot can return before the work is done. The view context is the one thing kept between
 * presses, so it must outlive the panel.
 */
#include "impl/TestSuitePanelImpl.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "RandomGapTextMessageDeleter.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "UserEngine.h"
#include "UserSet.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QRandomGenerator64>
#include <QVBoxLayout>

namespace test_launchpad_impl {

namespace {

// One id of the ascending list, drawn uniformly; none from an empty list.
bool pickRandomId(const FlatSet<long long> &ids, long long *picked)
{
    // An empty list leaves *picked untouched, so callers must test the result before using the id.
    if (ids.isEmpty())
        return false;
    // bounded() excludes its argument: 3 ids give an index of 0, 1 or 2, so at() stays in range.
    const auto index = qsizetype(QRandomGenerator64::global()->bounded(quint64(ids.size())));
    *picked = ids.values().at(index);
    return true;
}

} // namespace

void TestSuitePanelImpl::popup(ViewContext *viewContext)
{
    // The signature is cut down to test_launchpad_impl::TestSuitePanelImpl, which together with
    // the profile name forms the window's key.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("test_launchpad_impl::TestSuitePanelImpl::popup(ViewContext*)"));
    ToolWidget::popup([viewContext] { return new TestSuitePanelImpl(viewContext); }, viewContext->hostForToolWidget(),
                      ToolWidgetKey(name, viewContext->profile()->profileName()));
}

TestSuitePanelImpl::TestSuitePanelImpl(ViewContext *viewContext)
    : TestSuitePanel(nullptr)
    , m_viewContext(viewContext)
{
    setWindowTitle(QStringLiteral("Test Suite Panel"));
    auto *layout = new QVBoxLayout(this);
    struct Row
    {
        const char *text;
        void (TestSuitePanelImpl::*slot)();
    };
    // The order of this table is the order of the buttons from top to bottom.
    static constexpr Row rows[] = {
        {"Start Synchronization", &TestSuitePanelImpl::startSynchronization},
        {"Locally Delete a Random User", &TestSuitePanelImpl::locallyDeleteRandomUser},
        {"Locally Delete a Random Room", &TestSuitePanelImpl::locallyDeleteRandomRoom},
        {"Locally Delete Random Text Messages", &TestSuitePanelImpl::locallyDeleteRandomTextMessages},
    };
    for (const Row &row : rows) {
        auto *button = new MButton(QString::fromLatin1(row.text), this);
        connect(button, &MButton::clicked, this, row.slot);
        layout->addWidget(button);
    }
}

void TestSuitePanelImpl::startSynchronization()
{
    m_viewContext->controller()->startSyncCycle();
}

void TestSuitePanelImpl::locallyDeleteRandomUser()
{
    UserEngine *users = m_viewContext->model()->engine()->userEngine();
    long long userId = 0;
    if (pickRandomId(users->allUsers().userIds(), &userId))
        users->deleteUserByUserId(userId);
}

void TestSuitePanelImpl::locallyDeleteRandomRoom()
{
    RoomEngine *rooms = m_viewContext->model()->engine()->roomEngine();
    long long roomId = 0;
    if (pickRandomId(rooms->allRooms().roomIds(), &roomId))
        rooms->deleteRoomByRoomId(roomId);
}

void TestSuitePanelImpl::locallyDeleteRandomTextMessages()
{
    // Parented to the panel, so a deleter still at work goes with it when the panel is destroyed.
    auto *deleter = new RandomGapTextMessageDeleter(m_viewContext->model()->engine(), this);
    deleter->startAndDeleteLater();
}

} // namespace test_launchpad_impl
