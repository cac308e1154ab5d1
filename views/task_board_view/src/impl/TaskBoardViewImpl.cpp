/*
 * Opens the task board as a tool widget and builds its content, a tool bar of fixed height above
 * the column rack, both in scroll areas. popup hands ToolWidget a factory together with a key made
 * of the class name and the profile name, so the boards of two profiles have different keys. The
 * constructor registers the config section first and then builds the two parts.
 */
#include "impl/TaskBoardViewImpl.h"

#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ToolBar.h"
#include "impl/column_rack/ColumnRack.h"
#include "prime/StringUtil.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace task_board_view_impl {

void TaskBoardViewImpl::popup(ViewContext *viewContext)
{
    ToolWidgetOptions options;
    const bool isSplit = GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode == ViewMode::Split;
    options.setInToolWindowIfOnDesktop(isSplit);
    options.setMaximizePolicy(OverlayWidget::AlwaysMaximize);
    // Worked out on the first call and kept, as it is the same for every profile.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void task_board_view_impl::TaskBoardViewImpl::popup(ViewContext*)"));
    ToolWidget::popup([viewContext] { return new TaskBoardViewImpl(viewContext, nullptr); },
                      viewContext->mainWidget(), ToolWidgetKey(name, viewContext->profile()->profileName()), options);
}

QString TaskBoardViewImpl::captionText()
{
    return Msg::task_board();
}

TaskBoardViewImpl::TaskBoardViewImpl(ViewContext *viewContext, QWidget *parent)
    : TaskBoardView(parent)
    , m_viewContext(viewContext)
{
    // Comes before the tool bar and the rack, so the section's type is registered when they are
    // built.
    ApplicationConfig::global()->registerProfileConfigSection(TaskBoardConfig());
    setWindowTitle(captionText());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new ToolBar(viewContext, this);
    auto *toolBarArea = new MScrollArea(m_toolBar, this);
    toolBarArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is taken from the finished tool bar, so this has to follow its creation.
    toolBarArea->setFixedHeight(m_toolBar->minimumSizeHint().height());
    layout->addWidget(toolBarArea, 0, Qt::AlignTop);

    m_columnRack = new ColumnRack(viewContext, this);
    auto *rackArea = new MScrollArea(m_columnRack, this);
    rackArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The stretch of 1 against 0 gives the rack the remaining height.
    layout->addWidget(rackArea, 1);
}

} // namespace task_board_view_impl
