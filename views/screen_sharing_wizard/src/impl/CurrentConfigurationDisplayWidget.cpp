/*
 * Shows the settings of a wizard model as a two-column grid of names and values. The constructor
 * builds the grid, fills the labels by calling the same slots that it then connects to the model's
 * change signals, and creates a one-second timer where the resolution is shown. That timer is
 * started by the show event and stopped by the hide event, since the target's geometry is polled.
 * On Wayland neither the resolution label nor the timer exists, and the code tests both pointers
 * before use.
 */
#include "impl/CurrentConfigurationDisplayWidget.h"

#include "Engine.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "desktop/DesktopUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/LineWidget.h"
#include "impl/Msg.h"
#include "impl/WizardModel.h"
#include "time_util/GreenTimer.h"
#include "widgets/label/MLabel.h"

#include <QGridLayout>

#include <cmath>

namespace screen_sharing_wizard_impl {

CurrentConfigurationDisplayWidget::CurrentConfigurationDisplayWidget(WizardModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_roomLabel(createFieldValueLabel(QString()))
    , m_sourceLabel(createFieldValueLabel(QString()))
    , m_qualityLabel(createFieldValueLabel(QString()))
    , m_soundCaptureLabel(createFieldValueLabel(QString()))
    , m_usersWithControlLabel(createFieldValueLabel(QString()))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_usersWithControlLabel->setMultilineTextEnabled(true);
    // The room name is read once here and is not updated later; without a view context or model
    // the label stays empty.
    const ViewContext *viewContext = m_model->viewContext();
    if (viewContext && viewContext->model())
        m_roomLabel->setText(viewContext->model()->roomDisplayName(m_model->roomId()));

    const bool isWayland = DesktopUtil::isWayland();
    // On Wayland the pointer keeps its null default, which leaves out the row below and makes
    // refreshTargetInfo return at once.
    if (!isWayland)
        m_resolutionLabel = createFieldValueLabel(QString());

    const DpiInfo dpi(this);
    auto *grid = new QGridLayout(this);
    const int margin = dpi.dipToLogicalX(10);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setHorizontalSpacing(dpi.dipToLogicalX(5));
    grid->setVerticalSpacing(dpi.dipToLogicalY(5));
    int row = 0;
    const auto addSeparator = [&] {
        grid->addWidget(new LineWidget(Qt::Horizontal, 1.0, this), row, 0, 1, 2, Qt::AlignVCenter);
        grid->setRowMinimumHeight(row, dpi.dipToLogicalY(8));
        ++row;
    };
    // The last value can span several lines, so its row is aligned to the top to keep the name
    // beside the first line.
    const auto addField = [&](const QString &name, MLabel *value, bool isLast) {
        const Qt::Alignment nameAlignment = isLast ? Qt::AlignTop : Qt::AlignVCenter;
        const Qt::Alignment valueAlignment = Qt::AlignLeft | (isLast ? Qt::AlignTop : Qt::AlignVCenter);
        grid->addWidget(createFieldNameLabel(name), row, 0, nameAlignment);
        grid->addWidget(value, row, 1, valueAlignment);
        ++row;
    };
    addField(Msg::room(), m_roomLabel, false);
    addSeparator();
    addField(Msg::source(), m_sourceLabel, false);
    if (m_resolutionLabel) {
        addSeparator();
        addField(Msg::resolution(), m_resolutionLabel, false);
    }
    addSeparator();
    addField(Msg::quality(), m_qualityLabel, false);
    addSeparator();
    addField(Msg::sound_capture(), m_soundCaptureLabel, false);
    addSeparator();
    addField(Msg::users_with_control(), m_usersWithControlLabel, true);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 100);
    // Here row is one past the last field, for example 11 when the resolution is shown, so an
    // empty row absorbs the spare height.
    grid->setRowStretch(row, 1);

    if (!isWayland) {
        m_refreshTimer = new GreenTimer(this);
        m_refreshTimer->setInterval(1000);
        m_refreshTimer->setSingleShot(false);
        connect(m_refreshTimer, &GreenTimer::timeout, this, &CurrentConfigurationDisplayWidget::refreshTargetInfo);
    }

    // The labels start empty, so each slot runs once by hand. The sound slot also looks up its row
    // in the grid and therefore must come after the fields were added.
    refreshTargetInfo();
    onSelectedCaptureTargetChanged();
    onSharingQualityChanged(m_model->sharingQuality());
    onUserIdsWithRemoteControlChanged();
    onSoundCaptureEnabledChanged(m_model->isSoundCaptureEnabled());
    connect(m_model, &WizardModel::selectedCaptureTargetChanged, this,
            &CurrentConfigurationDisplayWidget::onSelectedCaptureTargetChanged);
    connect(m_model, &WizardModel::sharingQualityChanged, this,
            &CurrentConfigurationDisplayWidget::onSharingQualityChanged);
    connect(m_model, &WizardModel::soundCaptureEnabledChanged, this,
            &CurrentConfigurationDisplayWidget::onSoundCaptureEnabledChanged);
    connect(m_model, &WizardModel::userIdsWithRemoteControlChanged, this,
            &CurrentConfigurationDisplayWidget::onUserIdsWithRemoteControlChanged);
}

MLabel *CurrentConfigurationDisplayWidget::createFieldNameLabel(const QString &text)
{
    auto *label = new MLabel(text, this);
    label->setTextContrastLevel(1);
    return label;
}

MLabel *CurrentConfigurationDisplayWidget::createFieldValueLabel(const QString &text)
{
    auto *label = new MLabel(text, this);
    label->setTextElidingEnabled(true);
    return label;
}

void CurrentConfigurationDisplayWidget::onSelectedCaptureTargetChanged()
{
    switch (m_model->selectedCaptureTarget().type()) {
    case ScreenCaptureTarget::Screen:
        m_sourceLabel->setText(Msg::screen());
        break;
    case ScreenCaptureTarget::Window:
        m_sourceLabel->setText(Msg::window());
        break;
    case ScreenCaptureTarget::DesktopSubRect:
        m_sourceLabel->setText(Msg::desktop_region());
        break;
    default:
        m_sourceLabel->setText(QString());
        break;
    }
}

// Runs at construction, on each show and on each timer tick; a newly selected target reaches this
// label that way, not through the selection signal.
void CurrentConfigurationDisplayWidget::refreshTargetInfo()
{
    if (!m_resolutionLabel)
        return;
    const ScreenCaptureTarget &target = m_model->selectedCaptureTarget();
    if (!target.isValid()) {
        m_resolutionLabel->setText(QStringLiteral("---"));
        return;
    }
    const QRect geometry = target.currentScreenGeometry();
    // Geometry is scaled by this widget's pixel ratio: 1280 by 720 at a ratio of 1.5 is shown as
    // 1920 x 1080.
    const double ratio = devicePixelRatioF();
    m_resolutionLabel->setText(QStringLiteral("%1 x %2")
                                   .arg(std::lround(geometry.width() * ratio))
                                   .arg(std::lround(geometry.height() * ratio)));
}

void CurrentConfigurationDisplayWidget::onSharingQualityChanged(ScreenSharingPictureQuality quality)
{
    m_qualityLabel->setText(quality.name());
}

void CurrentConfigurationDisplayWidget::onSoundCaptureEnabledChanged(bool isEnabled)
{
    m_soundCaptureLabel->setText(isEnabled ? Msg::enabled() : Msg::disabled());
    // No step offers sound: the row stays hidden.
    auto *grid = static_cast<QGridLayout *>(layout());
    // The row is looked up because its number depends on whether the resolution row exists: 8 with
    // it, 6 without.
    const int index = grid->indexOf(m_soundCaptureLabel);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Covers the name, the value and the separator above them. With the value in row 8 these are
    // (8, 0), (8, 1) and (7, 0); the separator in row 9 stays and divides quality from the users.
    for (const auto &[r, c] : {std::pair{row, 0}, std::pair{row, 1}, std::pair{row - 1, 0}}) {
        if (QLayoutItem *item = grid->itemAtPosition(r, c); item && item->widget())
            item->widget()->hide();
    }
}

void CurrentConfigurationDisplayWidget::onUserIdsWithRemoteControlChanged()
{
    QStringList names;
    const FlatSet<qint64> &userIds = m_model->userIdsWithRemoteControl();
    const ViewContext *viewContext = m_model->viewContext();
    if (!userIds.isEmpty() && viewContext && viewContext->model()) {
        for (const User &user : viewContext->model()->engine()->userEngine()->usersByUserIds(userIds))
            names.append(user.displayName());
    }
    if (names.isEmpty()) {
        m_usersWithControlLabel->setText(Msg::none());
        m_usersWithControlLabel->setTextContrastLevel(1);
    } else {
        // One name per line, which relies on the multiline mode switched on in the constructor.
        m_usersWithControlLabel->setText(names.join(QLatin1Char('\n')));
        m_usersWithControlLabel->setTextContrastLevel(0);
    }
}

void CurrentConfigurationDisplayWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_refreshTimer) {
        // The first tick comes only a second after the start, so the value left from before the
        // widget was hidden is refreshed right away.
        m_refreshTimer->start();
        refreshTargetInfo();
    }
}

void CurrentConfigurationDisplayWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // No geometry is polled while the widget is hidden.
    if (m_refreshTimer)
        m_refreshTimer->stop();
}

} // namespace screen_sharing_wizard_impl
