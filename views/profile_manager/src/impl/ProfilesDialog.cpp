/*
 * Places the create and help buttons above a scrolling list of profiles and keeps the dialog's
 * size in step with that list. When a profile is created, deleted or renamed, the list rebuilds
 * itself, while the dialog only schedules adjustHeightToContent() for a later turn of the event
 * loop. That method makes the layouts from the list up to the window read their size hints again.
 * sizeHint() caps the height, and past the cap the scroll area takes over.
 */
#include "impl/ProfilesDialog.h"

#include "impl/Msg.h"
#include "impl/ProfileActions.h"
#include "impl/ProfileListWidget.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/info_button/InfoButton.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

namespace profile_manager_impl {

// m_list has to be initialized before m_scrollArea, which receives it as an argument. The
// declaration order in the class decides this, not the order written here.
ProfilesDialog::ProfilesDialog(ProfileManagerNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
    , m_createButton(new MButton(this))
    , m_list(new ProfileListWidget(needs, nullptr))
    , m_scrollArea(new MScrollArea(m_list, this))
{
    setWindowTitle(TrCommon::profiles() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
    m_createButton->setStyle(MButtonStyleBase::global());
    m_createButton->setAction(new CreateProfileAction(needs, this), true);

    auto *helplet = new InfoButton(Msg::profiles_help(), this);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(dpi.dipToLogicalMargins(16));
    row->setSpacing(dpi.dipToLogicalX(4));
    row->addWidget(m_createButton);
    row->addWidget(helplet);
    layout->addLayout(row);
    layout->setAlignment(row, Qt::AlignCenter);
    // With no minimum height and an expanding policy, the scroll area takes the space below the
    // buttons and can become shorter than the list it holds.
    m_scrollArea->setMinimumHeight(0);
    m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea {background-color:transparent;}"));
    layout->addWidget(m_scrollArea);

    const ApplicationConfig *config = ApplicationConfig::global();
    connect(config, &ApplicationConfig::profileCreated, this, &ProfilesDialog::scheduleAdjustHeightToContent);
    connect(config, &ApplicationConfig::profileDeleted, this, &ProfilesDialog::scheduleAdjustHeightToContent);
    connect(config, &ApplicationConfig::profileNameChanged, this, &ProfilesDialog::scheduleAdjustHeightToContent);
    scheduleAdjustHeightToContent();
}

QSize ProfilesDialog::sizeHint() const
{
    const QSize limit = DpiInfo(this).dipToLogicalSize(480, 640);
    const int height = layout() ? layout()->sizeHint().height() : QWidget::sizeHint().height();
    // The width is fixed and the height is capped. At a scale of 1, content 500 high gives 480 x
    // 500, and content 900 high gives 480 x 640.
    return QSize(limit.width(), qMin(height, limit.height()));
}

void ProfilesDialog::scheduleAdjustHeightToContent()
{
    // The zero timer lets the slots of the current signal finish first, so the list has its new
    // rows when the sizes are read. The call is dropped if the dialog is destroyed before then.
    QTimer::singleShot(0, this, &ProfilesDialog::adjustHeightToContent);
}

void ProfilesDialog::adjustHeightToContent()
{
    updateGeometry();
    m_list->updateGeometry();
    m_scrollArea->updateGeometry();
    // Goes up to the window and includes it, so that an embedded dialog also makes the layouts
    // around it reconsider its size. Without a parent the loop does nothing.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->updateGeometry();
        if (ancestor->isWindow())
            break;
    }
}

void ProfilesDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->isDark() ? palette->bg(1) : palette->bg(0));
    // Two device pixels in logical units: 2.0 at a pixel ratio of 1 and 1.0 at a ratio of 2.
    const double width = 2.0 / devicePixelRatioF();
    painter.setPen(QPen(palette->frame(), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Lifts the line off the scroll area, which would otherwise paint over it: by 2 units at a
    // pixel ratio of 1, by 1 at a ratio of 2.
    const double y = m_scrollArea->geometry().top() - int(width);
    painter.drawLine(QPointF(m_scrollArea->geometry().left(), y), QPointF(m_scrollArea->geometry().right(), y));
}

} // namespace profile_manager_impl
