/*
 * Gives the filter buttons their shared behaviour: a click opens the popup built by
 * createFilterWidget, and a change of the profile's task board section calls adjust. Subclasses
 * override these two; the versions here do nothing and return an empty widget.
 */
#include "impl/FilterButtonBase.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace task_board_view_impl {

FilterButtonBase::FilterButtonBase(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    setFocusPolicy(Qt::NoFocus);
    connect(viewContext->profile(), &Profile::profileUpdated, this, &FilterButtonBase::onProfileUpdated);
    connect(this, &MButton::clicked, this, &FilterButtonBase::onClicked);
}

// The base constructor does not call this, so a new button has no count text until adjust runs for
// the first time.
void FilterButtonBase::adjust()
{
}

QWidget *FilterButtonBase::createFilterWidget()
{
    return new QWidget;
}

void FilterButtonBase::onClicked()
{
    // One popup at a time per profile for all check-box and user filters.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("virtual void task_board_view_impl::FilterButtonBase::onClicked()"));
    // The key holds this fixed name and the profile's name, not the subclass, so different filter
    // buttons of one profile share a key. The content is built through the callback.
    ToolWidget::popup([this] { return createFilterWidget(); }, m_viewContext->hostForToolWidget(),
                      ToolWidgetKey(name, m_viewContext->profile()->profileName()), ToolWidgetOptions());
}

void FilterButtonBase::setCountText(const QString &prefix, qsizetype count)
{
    setText(prefix + (count == 0 ? Msg::all() : QString::number(count)));
}

void FilterButtonBase::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Compares the sections before and after, so updates that leave the board's settings alone do
    // not touch the text.
    if (TaskBoardConfig::findIn(event.oldConfigSections()) != TaskBoardConfig::findIn(event.newConfigSections()))
        adjust();
}

} // namespace task_board_view_impl
