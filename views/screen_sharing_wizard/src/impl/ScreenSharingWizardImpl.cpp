/*
 * Assembles the wizard window, drives its steps and reports one result when it ends. Each step is
 * registered in the shared model and gets a page built for its index; navigation actions then only
 * change the model's current step or close the window. Closing or destroying the wizard leads to
 * emitResult(), which sends a filled result only if sharing was requested. Quality, sound, target
 * type and frame geometry are restored at the end of construction and written back in the
 * destructor.
 */
#include "impl/ScreenSharingWizardImpl.h"

#include "ScreenSharingControl.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "desktop/DesktopUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/ConfirmationWizardPage.h"
#include "impl/LineWidget.h"
#include "impl/Msg.h"
#include "impl/RemoteControlOptionsWizardPage.h"
#include "impl/ScreenSharerOptionsWizardPage.h"
#include "impl/WhatToShareSystemPickerWizardPage.h"
#include "impl/WhatToShareWizardPage.h"
#include "impl/WizardModel.h"
#include "impl/WizardProgressWidget.h"
#include "impl/WizardStepPagesWidget.h"
#include "impl/WizardTargetSelectionInfoWidget.h"
#include "palette/MPalette.h"
#include "serialization/ArgMap.h"
#include "widgets/window/UiPrefs.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace screen_sharing_wizard_impl {

namespace {

// These numbers are the keys inside the saved data, so changing or reusing one would misread
// settings stored earlier.
enum UiPrefsKey : short {
    TargetTypeKey = 0,
    QualityKey = 1,
    SoundKey = 2,
    FrameGeometryKey = 3,
};

// A remembered rectangle is moved (and if need be shrunk) into the screen it overlaps most,
// or the primary screen when it overlaps none: screens come and go between runs.
QRect boundedToScreens(const QRect &rect)
{
    // The primary screen is the starting choice and stays so when nothing overlaps; it is null if
    // there is no screen, and then the result is a null rectangle.
    const QScreen *target = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect part = rect.intersected(screen->geometry());
        // Computed in 64 bits so that a large width times height can't overflow int; an invalid
        // intersection counts as no overlap.
        const qint64 area = part.isValid() ? qint64(part.width()) * part.height() : 0;
        // The strict comparison keeps the earlier screen when two overlaps are equal.
        if (area > bestArea) {
            bestArea = area;
            target = screen;
        }
    }
    if (!target)
        return QRect();
    const QRect screen = target->geometry();
    // The size is cut down first, because std::clamp needs its upper bound to be no less than its
    // lower one.
    QRect bounded(rect.topLeft(), rect.size().boundedTo(screen.size()));
    // The + 1 is there because QRect::right() is left + width - 1. On a screen spanning 0 to 1919,
    // a 400 wide rectangle at 1800 is clamped to 1919 + 1 - 400 = 1520, so it ends at the screen's
    // edge.
    bounded.moveLeft(std::clamp(bounded.left(), screen.left(), screen.right() + 1 - bounded.width()));
    bounded.moveTop(std::clamp(bounded.top(), screen.top(), screen.bottom() + 1 - bounded.height()));
    return bounded;
}

} // namespace

ScreenSharingWizardImpl::ScreenSharingWizardImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : ScreenSharingWizard(parent)
    , m_model(new WizardModel(roomId, viewContext, this))
{
    // Closing also destroys the window, so the destructor's cleanup and saving follow a normal
    // close too.
    setAttribute(Qt::WA_DeleteOnClose);
    if (viewContext && viewContext->profile())
        m_profileName = viewContext->profile()->profileName();
    MPalette *palette = MPalette::instance(parent ? static_cast<QObject *>(parent) : this);
    if (palette) {
        palette->setInstanceOn(this);
        connect(palette, &MPalette::changed, this, &ScreenSharingWizardImpl::refreshPalette);
    }
    // The signal only reports later changes, so the current palette is applied once by hand.
    refreshPalette();

    const DpiInfo dpi(this);
    m_stepPagesWidget = new WizardStepPagesWidget(m_model, this);
    m_navigationWidget = new WizardBottomNavigationWidget(m_model, this);
    auto *column = new QVBoxLayout(this);
    // Keeps the layout from forcing its own minimum size on the window.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    const int margin = dpi.dipToLogicalX(15);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->addWidget(new WizardProgressWidget(m_model, this));
    column->addSpacing(dpi.dipToLogicalY(10));
    column->addWidget(new LineWidget(Qt::Horizontal, 1.0, this));
    column->addSpacing(dpi.dipToLogicalY(10));
    column->addWidget(m_stepPagesWidget, 1);
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(new WizardTargetSelectionInfoWidget(m_model, this));
    column->addSpacing(dpi.dipToLogicalY(5));
    column->addWidget(new LineWidget(Qt::Horizontal, 1.0, this));
    column->addSpacing(dpi.dipToLogicalY(10));
    column->addWidget(m_navigationWidget);

    // Steps appear in the order they are added, and each page is tied to its index at that moment.
    addStep(Msg::step_target(), [this](int stepIndex) -> QWidget * {
        if (ScreenCaptureTarget::isWaylandScreenCaptureSupported())
            return new WhatToShareSystemPickerWizardPage(m_model, stepIndex, this);
        return new WhatToShareWizardPage(m_model, stepIndex, this);
    });
    addStep(Msg::step_options(),
            [this](int stepIndex) { return new ScreenSharerOptionsWizardPage(m_model, stepIndex, this); });
    // On Wayland this step is left out, giving three steps instead of four, so code must not rely
    // on a fixed index for the steps after it.
    if (!DesktopUtil::isWayland()) {
        addStep(Msg::step_remote_control(),
                [this](int stepIndex) { return new RemoteControlOptionsWizardPage(m_model, stepIndex, this); });
    }
    addStep(Msg::step_verify(), [this](int stepIndex) { return new ConfirmationWizardPage(m_model, stepIndex, this); });

    connect(m_navigationWidget, &WizardBottomNavigationWidget::actionTriggered, this,
            &ScreenSharingWizardImpl::onNavigationActionTriggered);
    m_stepPagesWidget->setFocus(Qt::OtherFocusReason);
    // Must follow the addStep() calls, since it looks up the target page among the children to
    // restore its tab.
    loadUiPrefs();
}

// Covers destruction without a close: the start flag is cleared, so a result not yet sent goes out
// empty, while one sent by closeEvent() is not repeated. The model is a child object and is still
// alive here, which the frame cleanup and saveUiPrefs() depend on.
ScreenSharingWizardImpl::~ScreenSharingWizardImpl()
{
    m_isStartRequested = false;
    emitResult();
    ScreenSharingControl *control = m_model->screenSharingControl();
    control->setScreenCaptureFrameMaximized(false);
    control->hide();
    saveUiPrefs();
}

// The model grows first, so stepsCount() - 1 is the index of the new step: the first call makes
// the count 1 and passes 0 to the factory. Pages and steps must be added in pairs to keep their
// indexes equal.
void ScreenSharingWizardImpl::addStep(const QString &name, const std::function<QWidget *(int)> &pageFactory)
{
    m_model->addStep(name);
    m_stepPagesWidget->addPage(pageFactory(m_model->stepsCount() - 1));
}

QSize ScreenSharingWizardImpl::sizeHint() const
{
    const DpiInfo dpi(this);
    return QSize(dpi.dipToLogicalX(900), dpi.dipToLogicalY(600));
}

// An empty minimum lets the window shrink below what its content asks for.
QSize ScreenSharingWizardImpl::minimumSizeHint() const
{
    return QSize(0, 0);
}

void ScreenSharingWizardImpl::refreshPalette()
{
    if (const MPalette *palette = MPalette::instance(this))
        setPalette(palette->qpalette());
}

void ScreenSharingWizardImpl::onNavigationActionTriggered(WizardBottomNavigationWidget::Action action)
{
    switch (action) {
    case WizardBottomNavigationWidget::Cancel:
        close();
        break;
    case WizardBottomNavigationWidget::Back:
        m_model->setCurrentStepIndex(m_model->currentStepIndex() - 1);
        break;
    case WizardBottomNavigationWidget::Next:
        m_model->setCurrentStepIndex(m_model->currentStepIndex() + 1);
        break;
    case WizardBottomNavigationWidget::GoToVerify:
        // The confirmation page is added last, so the last index finds it with or without the
        // remote control step.
        m_model->setCurrentStepIndex(m_model->stepsCount() - 1);
        break;
    case WizardBottomNavigationWidget::StartSharing:
        // Set before close(), because closeEvent() runs inside that call and builds the result
        // from this flag.
        m_isStartRequested = true;
        close();
        break;
    }
}

void ScreenSharingWizardImpl::closeEvent(QCloseEvent *event)
{
    // The region frame is taken off the screen before listeners of finished() run.
    m_model->screenSharingControl()->hide();
    emitResult();
    ScreenSharingWizard::closeEvent(event);
}

void ScreenSharingWizardImpl::emitResult()
{
    if (m_isResultEmitted)
        return;
    // Set before the signal is emitted, so a listener that closes the wizard again can't cause a
    // second result.
    m_isResultEmitted = true;
    // Stays default-constructed when the wizard is cancelled.
    ScreenSharingWizardResult result;
    if (m_isStartRequested) {
        const ScreenCaptureTarget &target = m_model->selectedCaptureTarget();
        // The frame's maximized state only counts for a region; for a window or screen target it
        // is reported as false.
        const bool isMaximized = target.type() == ScreenCaptureTarget::DesktopSubRect
            && m_model->screenSharingControl()->isScreenCaptureFrameMaximized();
        result = ScreenSharingWizardResult(target, m_model->sharingQuality(), m_model->isSoundCaptureEnabled(),
                                           m_model->userIdsWithRemoteControl(), isMaximized);
    }
    emit finished(result);
}

// Settings are separate for each profile; without a profile name they go under the wizard's sub
// key alone.
UiPrefs ScreenSharingWizardImpl::uiPrefs() const
{
    if (!m_profileName.isEmpty())
        return UiPrefs(m_profileName, QString::fromLatin1(ScreenSharingWizardUIPrefsSubKey));
    return UiPrefs(QString::fromLatin1(ScreenSharingWizardUIPrefsSubKey));
}

void ScreenSharingWizardImpl::saveUiPrefs()
{
    ArgMap map;
    // Only the kind of target is remembered, not which window or screen it was.
    map.insertUInt8(TargetTypeKey, quint8(m_model->selectedCaptureTarget().type()));
    map.insertUInt8(QualityKey, quint8(m_model->sharingQuality().toInt()));
    map.insertBool(SoundKey, m_model->isSoundCaptureEnabled());
    map.insertRect(FrameGeometryKey, m_model->screenSharingControl()->geometry());
    uiPrefs().setByteArray(QString::fromLatin1(ScreenSharingWizardUIPrefsDataMapName), map.toByteArray());
}

void ScreenSharingWizardImpl::loadUiPrefs()
{
    ArgMap map;
    // With nothing readable stored, the model and frame keep their initial state.
    if (!ArgMap::fromByteArray(uiPrefs().getByteArray(QString::fromLatin1(ScreenSharingWizardUIPrefsDataMapName)),
                               &map))
        return;
    int type = map.getUInt8(TargetTypeKey, 0);
    // A stored number outside the known range becomes Null rather than being cast to a type that
    // doesn't exist.
    if (type < ScreenCaptureTarget::Window || type > ScreenCaptureTarget::DesktopSubRect)
        type = ScreenCaptureTarget::Null;
    m_model->setSharingQuality(ScreenSharingPictureQuality::fromInt(map.getUInt8(QualityKey, 0)));
    m_model->setSoundCaptureEnabled(map.getBool(SoundKey, false));
    const QRect rect = map.getRect(FrameGeometryKey, QRect());
    // The geometry is restored without selecting a target; an invalid rectangle leaves the frame
    // where it is.
    if (rect.isValid()) {
        const QRect bounded = boundedToScreens(rect);
        if (bounded.isValid())
            m_model->screenSharingControl()->setGeometry(bounded);
    }
    // The page is absent when the system picker step was built instead, and then there is no tab
    // to restore.
    if (auto *page = findChild<WhatToShareWizardPage *>())
        page->setCurrentTabForTargetType(ScreenCaptureTarget::Type(type));
}

} // namespace screen_sharing_wizard_impl
