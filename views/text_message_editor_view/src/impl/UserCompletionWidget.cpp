/*
 * Shows one user as a clickable row in the completion list. The row keeps only the user's id and
 * looks the user up again on each refresh(), so the texts follow the model when the owner asks for
 * it. Mouse handling is left to a click watcher, whose events become selected() and mouseHover()
 * with that id. The highlight is a separate flag set from outside and drawn in paintEvent().
 */
#include "impl/UserCompletionWidget.h"

#include "Engine.h"
#include "Model.h"
#include "StaticUserPictureWidget.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/base/MouseClickWatcherEvent.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace text_message_editor_view_impl {

UserCompletionWidget::UserCompletionWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_pictureWidget(new StaticUserPictureWidget(userId, viewContext, this))
    , m_displayNameLabel(new MLabel(this))
    , m_userNameLabel(new MLabel(this))
    , m_clickWatcher(new MouseClickWatcher(this))
{
    const DpiInfo dpi(this);
    m_pictureWidget->setFixedSize(dpi.dipToLogicalSize(32, 32));
    m_userNameLabel->setTextContrastLevel(2);
    auto *layout = new QHBoxLayout(this);
    const int margin = dpi.dipToLogicalX(5);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(dpi.dipToLogicalX(8));
    layout->addWidget(m_pictureWidget, 0, Qt::AlignVCenter);
    layout->addWidget(m_displayNameLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_userNameLabel, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so picture and names stay together at the leading edge.
    layout->addStretch(1);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    m_clickWatcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { emit selected(m_userId); });
    // The same signal reports entering and leaving, so the flag is checked and mouseHover() goes
    // out on entering only.
    connect(m_clickWatcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this,
            [this](const MouseClickWatcherEvent &event) {
                if (event.isMouseOverTarget)
                    emit mouseHover(m_userId);
            });
    // Fills the labels at once; until this call they have no text.
    refresh();
}

void UserCompletionWidget::refresh()
{
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(m_userId);
    // For an unknown user the labels keep what they had, which is nothing if this happens during
    // construction.
    if (user.isNull())
        return;
    m_displayNameLabel->setText(user.displayName());
    // A user name of ann is shown as @ann.
    m_userNameLabel->setText(QStringLiteral("@") + user.userName());
    // New texts can change the width the row needs, so the parent layout is told as well as the
    // row repainted.
    updateGeometry();
    update();
}

void UserCompletionWidget::setHighlighted(bool isHighlighted)
{
    // Setting the same state again costs no repaint.
    if (m_isHighlighted == isHighlighted)
        return;
    m_isHighlighted = isHighlighted;
    update();
}

bool UserCompletionWidget::isUnderMouse() const
{
    return m_clickWatcher->isMouseOverTarget();
}

void UserCompletionWidget::paintEvent(QPaintEvent *)
{
    // This paints the selection set by setHighlighted(); the hover background is the click
    // watcher's.
    if (!m_isHighlighted)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->selection());
}

} // namespace text_message_editor_view_impl
