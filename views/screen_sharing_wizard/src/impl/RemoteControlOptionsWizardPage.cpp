/*
 * Lets the user pick which room members get remote control, and tells the wizard model whether
 * this step is ready. Edits in the list go to the model first; refresh then derives the banner,
 * the list's enabled state and the readiness from the type of the selected capture target. The
 * same refresh runs when the target changes and once at the end of construction.
 */
#include "impl/RemoteControlOptionsWizardPage.h"

#include "Engine.h"
#include "Model.h"
#include "UserSelectionWidget.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/InformationWidget.h"
#include "impl/Msg.h"
#include "impl/WizardModel.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace screen_sharing_wizard_impl {

namespace {

// The room's members but me, taken once.
FlatSet<qint64> candidateUserIds(const WizardModel *model)
{
    const ViewContext *viewContext = model->viewContext();
    // A missing context or model yields an empty list of candidates.
    if (!viewContext || !viewContext->model())
        return {};
    const Model *appModel = viewContext->model();
    FlatSet<qint64> userIds = appModel->engine()->userToRoomRelationEngine()->userIdsByRoomId(model->roomId());
    userIds.remove(appModel->myUserId());
    return userIds;
}

} // namespace

RemoteControlOptionsWizardPage::RemoteControlOptionsWizardPage(WizardModel *model, int stepIndex, QWidget *parent)
    : QWidget(parent)
    , m_stepIndex(stepIndex)
    , m_model(model)
    , m_userSelectionWidget(new UserSelectionWidget(model->viewContext(), nullptr))
    , m_informationWidget(new InformationWidget(this))
{
    m_userSelectionWidget->setSelectable(true);
    m_userSelectionWidget->setMultiSelectionEnabled(true);
    m_userSelectionWidget->setUsers(candidateUserIds(m_model));
    connect(m_userSelectionWidget, &UserSelectionWidget::edited, this,
            &RemoteControlOptionsWizardPage::onUserSelectionWidgetEdited);
    m_informationWidget->setIcon(Glyphs::circleExclamation());

    const DpiInfo dpi(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleLabel(Msg::give_remote_control(), this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(m_informationWidget);
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(new MScrollArea(m_userSelectionWidget, this));
    if (QLayout *listLayout = m_userSelectionWidget->layout())
        listLayout->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(5), dpi.dipToLogicalX(10), 0);

    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this, &RemoteControlOptionsWizardPage::refresh);
    // Needed once by hand, as the signal reports only later changes; it also gives the step its
    // first readiness.
    refresh();
}

void RemoteControlOptionsWizardPage::onUserSelectionWidgetEdited()
{
    // Passes the full selection, not a difference, so unchecked users drop out too.
    m_model->setUserIdsWithRemoteControl(m_userSelectionWidget->selectedUsers());
    refresh();
}

void RemoteControlOptionsWizardPage::refresh()
{
    struct Row
    {
        bool isReady;
        InformationWidget::StyleType style;
        const SvgIcon &icon;
        QString text;
    };
    const ScreenCaptureTarget::Type type = m_model->selectedCaptureTarget().type();
    // Screen and region are ready with an information banner, a window is ready with a warning,
    // and anything else blocks the step with an error. Readiness alone can't tell a window from a
    // screen, which is why the list's enabled state also depends on the style.
    const Row row = type == ScreenCaptureTarget::Screen || type == ScreenCaptureTarget::DesktopSubRect
        ? Row{true, InformationWidget::Info, Glyphs::information(), Msg::remote_control_info()}
        : type == ScreenCaptureTarget::Window
        ? Row{true, InformationWidget::Warning, Glyphs::circleExclamation(), Msg::remote_control_window()}
        : Row{false, InformationWidget::Error, Glyphs::circleExclamation(), Msg::remote_control_invalid()};
    // A window cannot be steered: the list keeps its checks but is not editable.
    m_userSelectionWidget->setEnabled(row.isReady && row.style == InformationWidget::Info);
    m_informationWidget->setStyleType(row.style);
    m_informationWidget->setIcon(row.icon);
    m_informationWidget->setText(row.text);
    m_informationWidget->show();
    // Reported under this page's own step index. A window gives true, so the step counts as ready
    // although the list is disabled; a target of no known type gives false.
    m_model->setStepReadyToMoveToNextSteps(m_stepIndex, row.isReady);
}

} // namespace screen_sharing_wizard_impl
