/*
 * Runs a top-level dialog in which the user confirms one target from a grid of previews. The
 * constructor prepares the buttons and an empty scroll area; popup() fills it, computes a position
 * and shows the window, so no preview exists before that call. Selection changes in the grid set
 * m_selectedTarget and enable or disable OK. OK emits the chosen target and then closes, while
 * Cancel and the destruction of the owner close without emitting.
 */
#include "impl/ScreenCaptureTargetPickerDialogImpl.h"

#include "ScreenCaptureTargetsPreviewWidget.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/common/MScrollArea.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace screen_capture_impl {

// The base gets no parent, so the owner does not delete the dialog; the destroyed signal below
// closes it instead.
ScreenCaptureTargetPickerDialogImpl::ScreenCaptureTargetPickerDialogImpl(QWidget *owner)
    : ScreenCaptureTargetPickerDialog(nullptr)
    , m_owner(owner)
    , m_okButton(new MButton(TrCommon::ok(), this))
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
    , m_scrollArea(new MScrollArea(this))
{
    setWindowFlag(Qt::Window);
    // Closing also deletes the dialog, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The previews grid looks for this property to leave the dialog out of its own list, so it
    // must be set before popup() creates the grid.
    setProperty("excludedFromCapturableWindowsList", true);
    // Asking for the id creates the native window now, which gives popup() a windowHandle() to
    // query for frame margins.
    winId();

    MPalette::global()->setInstanceOn(this);
    new MPaletteWatcher(MPalette::global(), this);

    setWindowTitle(Msg::select_capture_target());
    if (owner)
        connect(owner, &QObject::destroyed, this, &QWidget::close);

    m_okButton->setEnabled(false);
    m_okButton->setFocusPolicy(Qt::TabFocus);
    m_cancelButton->setFocusPolicy(Qt::TabFocus);
    // An empty placeholder until popup() puts the grid in its place.
    m_scrollArea->setWidget(new QWidget);

    const DpiInfo dpi(owner ? static_cast<QPaintDevice *>(owner) : this);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(dpi.dipToLogicalMargins(10));
    layout->setSpacing(dpi.dipToLogicalY(5));
    layout->addWidget(m_scrollArea, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(dpi.dipToLogicalMargins(10, 15, 10, 10));
    buttons->setSpacing(dpi.dipToLogicalX(15));
    buttons->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->setSizeConstraint(QLayout::SetFixedSize);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    setMinimumSize(dpi.dipToLogicalSize(300, 260));

    connect(m_okButton, &MButton::clicked, this, &ScreenCaptureTargetPickerDialogImpl::onOkBtnClicked);
    connect(m_cancelButton, &MButton::clicked, this, &ScreenCaptureTargetPickerDialogImpl::onCancelBtnClicked);
}

QSize ScreenCaptureTargetPickerDialogImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(800, 600);
}

QRect ScreenCaptureTargetPickerDialogImpl::placeInside(const QRect &ownerGeometry, const QSize &outerSize,
                                                       const QMargins &frameMargins, const QRect &availableGeometry)
{
    // Centres the whole window, frame included: an 800 wide window over an owner at left 100 with
    // width 1000 starts at 200.
    const QRect outer(ownerGeometry.left() + (ownerGeometry.width() - outerSize.width()) / 2,
                      ownerGeometry.top() + (ownerGeometry.height() - outerSize.height()) / 2, outerSize.width(),
                      outerSize.height());
    // From here on the frame is excluded on both sides of the comparison. An outer 800x600 at
    // (100, 100) with margins 5, 30, 5, 5 becomes a client of 790x565 at (105, 130).
    QRect client = outer.marginsRemoved(frameMargins);
    const QRect allowed = availableGeometry.marginsRemoved(frameMargins);

    // Shrinking comes before moving, so that one move is enough to bring both edges inside. With 0
    // to 1279 allowed, a client 790 wide at left 600 ends at 1389 and is moved back to left 490.
    if (client.width() > allowed.width())
        client.setWidth(allowed.width());
    if (client.left() < allowed.left())
        client.moveLeft(allowed.left());
    else if (client.right() > allowed.right())
        client.moveRight(allowed.right());

    if (client.height() > allowed.height())
        client.setHeight(allowed.height());
    if (client.top() < allowed.top())
        client.moveTop(allowed.top());
    else if (client.bottom() > allowed.bottom())
        client.moveBottom(allowed.bottom());
    return client;
}

void ScreenCaptureTargetPickerDialogImpl::popup()
{
    auto *previews = ScreenCaptureTargetsPreviewWidget::createImpl(
        QList<ScreenCaptureTarget::Type>{ScreenCaptureTarget::Screen, ScreenCaptureTarget::Window},
        m_scrollArea->viewport());
    connect(previews, &ScreenCaptureTargetsPreviewWidget::captureTargetSelected, this,
            &ScreenCaptureTargetPickerDialogImpl::onCaptureTargetSelected);
    m_scrollArea->setWidget(previews);

    const QSize outerSize = sizeHint();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect ownerGeometry;
    QScreen *screen = nullptr;
    if (m_owner) {
        // mapToGlobal() gives screen coordinates even if the owner is a child widget, whose own
        // geometry is relative to its parent.
        ownerGeometry = QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
        screen = m_owner->screen();
    }
    if (!screen)
        screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), outerSize);
    // Without an owner the dialog is centred in the available area of its screen.
    if (!m_owner)
        ownerGeometry = available;
    const QRect client = placeInside(ownerGeometry, outerSize, frame, available);

    show();
    // A QWindow's geometry excludes the frame, which is why placeInside() returns the client
    // rectangle.
    if (QWindow *window = windowHandle())
        window->setGeometry(client);
}

void ScreenCaptureTargetPickerDialogImpl::onCaptureTargetSelected(const ScreenCaptureTarget &target)
{
    // The grid also calls this when a selection is withdrawn, so an earlier choice is overwritten
    // and cannot be confirmed by mistake.
    m_selectedTarget = target;
    m_okButton->setEnabled(target.isValid());
}

void ScreenCaptureTargetPickerDialogImpl::onOkBtnClicked()
{
    if (m_selectedTarget.isValid())
        emit screenCaptureTargetPicked(m_selectedTarget);
    close();
}

void ScreenCaptureTargetPickerDialogImpl::onCancelBtnClicked()
{
    close();
}

} // namespace screen_capture_impl
