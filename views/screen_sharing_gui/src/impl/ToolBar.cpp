/*
 * Shows what is captured beside five action buttons, either as a strip inside the frame or as a
 * draggable window of its own. The form is fixed at construction and decides the parent, the size
 * limits, the painting and who handles the mouse. Colours, sizes and title parts are read from the
 * control when needed, so signals from the actions, the viewers and the DPI notifier trigger the
 * repainting, layout or new title. The constructor sets no title; refreshTitleText() has to be
 * called for that and after a change of target or size that the bar is not told about.
 */
#include "impl/ToolBar.h"

#include "impl/DpiChangeNotifier.h"
#include "impl/Msg.h"
#include "impl/ScreenCaptureFrameActions.h"
#include "impl/ScreenSharingControlImpl.h"
#include "impl/ToolBarButton.h"
#include "impl/ToolBarButtonStyle.h"

#include "ScreenSharingControlNeeds.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace screen_sharing_gui_impl {

// A floating bar drops the given parent to become a top-level window, so Qt does not delete it
// along with that parent; its owner has to.
ToolBar::ToolBar(ScreenSharingControlImpl *control, bool isFloating, QWidget *parent)
    : QWidget(isFloating ? nullptr : parent)
    , m_control(control)
    , m_isFloating(isFloating)
{
    if (isFloating) {
        MPalette::instance(control)->setInstanceOn(this);
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
    }
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setProperty("excludedFromCapturableWindowsList", true);
    setAttribute(Qt::WA_MouseTracking);
    setCursor(Qt::SizeAllCursor);

    m_titleLabel = new MLabel(this);
    m_titleLabel->setTextElidingEnabled(true);
    m_style = new ToolBarButtonStyle(control, this);
    ScreenCaptureFrameActions *actions = control->actions();
    m_screenSharingButton = new ToolBarButton(actions->m_enableScreenSharingAction, m_style, this);
    m_remoteControlButton = new ToolBarButton(actions->m_giveRemoteControlAction, m_style, this);
    // A click leaves the check state alone, so the button goes on showing the state of its action.
    m_remoteControlButton->setTogglesOnClick(false);
    m_pictureQualityButton = new ToolBarButton(actions->m_pictureQualityAction, m_style, this);
    m_maximizeRestoreButton = new ToolBarButton(actions->m_maximizeRestoreAction, m_style, this);
    m_closeButton = new ToolBarButton(actions->m_closeAction, m_style, this);
    // Without their own cursor the buttons would inherit the bar's move cursor.
    for (ToolBarButton *button : {m_screenSharingButton, m_remoteControlButton, m_pictureQualityButton,
                                  m_maximizeRestoreButton, m_closeButton})
        button->setCursor(Qt::ArrowCursor);

    adjustSizeConstraints();
    layoutControls();

    connect(actions->m_enableScreenSharingAction, &QAction::toggled, this, qOverload<>(&QWidget::update));
    // The title can name the viewers who have remote control, so it is rebuilt when that list
    // changes.
    connect(control->needs(), &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged, this, [this] {
        refreshTitleText();
        update();
    });
    // Limits, margins and spacing are held in logical pixels and go stale when the DPI changes.
    connect(DpiChangeNotifier::instance(this), &DpiChangeNotifier::changed, this, [this] {
        emit m_style->changed();
        adjustSizeConstraints();
        layoutControls();
        update();
    });
}

void ToolBar::adjustSizeConstraints()
{
    const DpiInfo dpiInfo(this);
    if (m_isFloating)
        setMaximumWidth(dpiInfo.dipToLogicalX(600));
    setMaximumHeight(dpiInfo.dipToLogicalY(48));
}

void ToolBar::layoutControls()
{
    // A widget accepts no second layout while it has one, so the old one goes first. The label and
    // buttons survive this, being children of the bar and not of the layout.
    delete layout();
    const DpiInfo dpiInfo(this);
    auto *box = new QHBoxLayout(this);
    // Otherwise the layout would impose its minimum size on the top-level window.
    if (m_isFloating)
        box->setSizeConstraint(QLayout::SetNoConstraint);
    box->setSpacing(dpiInfo.dipToLogicalX(5));
    box->setContentsMargins(dpiInfo.dipToLogicalMargins(6, 3, 3, 3));
    // The label alone has a stretch factor and takes the room the buttons leave.
    box->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    box->addSpacing(dpiInfo.dipToLogicalX(5));
    for (ToolBarButton *button : {m_screenSharingButton, m_remoteControlButton, m_pictureQualityButton,
                                  m_maximizeRestoreButton, m_closeButton})
        box->addWidget(button, 0, Qt::AlignVCenter);
}

// An unknown user is shown by the id. A known user with an empty name yields an empty string,
// which refreshTitleText() leaves out.
QString ToolBar::screenViewerUserDisplayName(qint64 userId) const
{
    for (const ScreenViewerUser &user : m_control->needs()->screenViewerUsers()) {
        if (user.userId == userId)
            return user.displayName;
    }
    return QString::number(userId);
}

QString ToolBar::titleText() const
{
    return m_titleLabel->text();
}

// For a screen or window the title is a prefix and the target's description. For a part of the
// desktop it joins the controlling viewers, the frame title and the captured size, such as "A, B -
// Demo - 800x600"; each separator is added only after a part that is not empty, so with no viewers
// and no title just "800x600" remains.
void ToolBar::refreshTitleText()
{
    const ScreenCaptureTarget target = m_control->captureTarget();
    QString title;
    if (target.type() != ScreenCaptureTarget::DesktopSubRect) {
        title = Msg::capturing() + target.description();
    } else {
        QStringList names;
        for (qint64 userId : m_control->needs()->screenViewerWithRemoteControlUserIds()) {
            const QString name = screenViewerUserDisplayName(userId);
            if (!name.isEmpty())
                names.append(name);
        }
        QSize size = m_control->size();
        // The paddings surround the captured area unless the frame is maximized: a control of
        // 820x660 with 10 left and right, 50 above and 10 below gives 800x600.
        if (!m_control->isScreenCaptureFrameMaximized()) {
            const QMargins paddings = m_control->screenCaptureFramePaddings();
            size -= QSize(paddings.left() + paddings.right(), paddings.top() + paddings.bottom());
        }
        title = names.join(QStringLiteral(", "));
        if (!title.isEmpty())
            title += QStringLiteral(" - ");
        title += m_control->screenCaptureFrameTitle();
        if (!m_control->screenCaptureFrameTitle().isEmpty())
            title += QStringLiteral(" - ");
        title += QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }
    m_titleLabel->setText(title);
    setToolTip(title);
}

void ToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_isFloating) {
        painter.fillRect(rect(), m_control->frameColor());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode overwrites the pixels instead of blending. An alpha of 1 is practically
    // invisible, yet keeps the corners outside the rounded shape from being fully transparent,
    // which on some platforms would let clicks fall through to the window below.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_control->frameColor());
    const double radius = DpiInfo(this).dipToLogicalX(4.0);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
}

void ToolBar::mousePressEvent(QMouseEvent *event)
{
    // An ignored event goes on to the parent widget, so an embedded bar leaves the mouse to the
    // frame.
    if (!m_isFloating) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_lastGlobalMousePos = event->globalPosition().toPoint();
}

void ToolBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_isFloating) {
        event->ignore();
        return;
    }
    // Mouse tracking delivers moves without a button held; these must not drag the bar.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint globalPos = event->globalPosition().toPoint();
    // Shifts the bar by the pointer's step since the last event, in global coordinates because
    // local ones would move with the bar.
    QPoint topLeft = pos() + (globalPos - m_lastGlobalMousePos);
    m_lastGlobalMousePos = globalPos;
    if (QScreen *s = screen()) {
        const QRect a = s->availableGeometry();
        // QRect::right() is the last column inside, hence the width less one: in columns 0 to 1919
        // a bar 600 wide can start at 1320 at most. The outer qMax wins when the bar is larger
        // than the area, keeping its left and top edges in view.
        topLeft.setX(qMax(a.left(), qMin(topLeft.x(), a.right() - (width() - 1))));
        topLeft.setY(qMax(a.top(), qMin(topLeft.y(), a.bottom() - (height() - 1))));
    }
    move(topLeft);
}

void ToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_isFloating)
        event->ignore();
}

// Works in both forms, since the event is not passed on to the parent here.
void ToolBar::mouseDoubleClickEvent(QMouseEvent *)
{
    m_control->setScreenCaptureFrameMaximized(!m_control->isScreenCaptureFrameMaximized());
}

} // namespace screen_sharing_gui_impl
