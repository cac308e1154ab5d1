#include "impl/ScreenSharingWizardImpl.h"

#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace screen_sharing_wizard_impl {

ScreenSharingWizardImpl::ScreenSharingWizardImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : ScreenSharingWizard(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_shareButton(new MButton(Msg::share(), this))
    , m_cancelButton(new MButton(Msg::cancel(), this))
{
    const DpiInfo dpi(this);
    auto *label = new QLabel(Msg::share_whole_screen(), this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_shareButton);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(dpi.dipToLogicalX(16), dpi.dipToLogicalY(16), dpi.dipToLogicalX(16),
                               dpi.dipToLogicalY(16));
    column->setSpacing(dpi.dipToLogicalY(12));
    column->addWidget(label);
    column->addLayout(buttons);

    connect(m_shareButton, &MButton::clicked, this, [this] {
        QWidget *mainWidget = m_viewContext ? m_viewContext->mainWidget() : nullptr;
        QScreen *screen = mainWidget ? mainWidget->screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        finish(ScreenSharingWizardResult(ScreenCaptureTarget(screen), ScreenSharingPictureQuality::Medium, false,
                                         FlatSet<qint64>(), false));
        // Its panel goes with it.
        deleteLater();
    });
    connect(m_cancelButton, &MButton::clicked, this, [this] {
        finish(ScreenSharingWizardResult());
        deleteLater();
    });
}

ScreenSharingWizardImpl::~ScreenSharingWizardImpl()
{
    finish(ScreenSharingWizardResult());
}

void ScreenSharingWizardImpl::closeEvent(QCloseEvent *event)
{
    finish(ScreenSharingWizardResult());
    ScreenSharingWizard::closeEvent(event);
}

void ScreenSharingWizardImpl::finish(const ScreenSharingWizardResult &result)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    emit finished(result);
}

} // namespace screen_sharing_wizard_impl
