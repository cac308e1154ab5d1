/*
 * Shows the assignees of a stored issue and opens the dialog that edits them. The pictures are a
 * child widget, filled once from the engine and then by message updates, while the button itself
 * paints the icon for the empty case. A click leads to the dialog only if the permission allows it
 * at that moment; the button changes no assignee itself.
 */
#include "SetIssueAssigneesButton.h"

#include "Engine.h"
#include "Model.h"
#include "OverlappingUserPicturesWidget.h"
#include "Resources.h"
#include "SetIssueAssigneesDialog.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "color/HslFilter.h"
#include "entity_watchers/EntityWatchers.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace text_message_view_kit {

SetIssueAssigneesButton::SetIssueAssigneesButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    m_userPicturesWidget = new OverlappingUserPicturesWidget(m_viewContext, this);
    m_clickWatcher = new MouseClickWatcher(this);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            &SetIssueAssigneesButton::showAssigneeSelectorWidget);
    setCursor(Qt::PointingHandCursor);
    Engine *engine = m_viewContext->model()->engine();
    // The watcher below reports only updates, so the first assignees are read here.
    m_userPicturesWidget->setUserIds(
        engine->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId).properties().issueAssignees());
    auto *watcher = new TextMessageWatcher(m_textMessageId, engine, this);
    connect(watcher, &TextMessageWatcher::textMessageUpdated, this, &SetIssueAssigneesButton::onTextMessageUpdated);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_userPicturesWidget);
}

void SetIssueAssigneesButton::onTextMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage)
{
    const FlatSet<long long> &assignees = textMessage.properties().issueAssignees();
    // Other edits of the message, such as a new text, leave the pictures alone.
    if (assignees != oldTextMessage.properties().issueAssignees())
        m_userPicturesWidget->setUserIds(assignees);
}

void SetIssueAssigneesButton::showAssigneeSelectorWidget()
{
    Model *model = m_viewContext->model();
    // Used for a single reading and destroyed on return, hence no parent. Asking at each click
    // means that no earlier answer can be out of date.
    const SetIssuePropertyPermissionWatcher permission(m_textMessageId, model->myUserId(), model->engine(), nullptr);
    if (permission.permission().isGranted())
        SetIssueAssigneesDialog::popup(m_textMessageId, m_viewContext);
}

void SetIssueAssigneesButton::paintEvent(QPaintEvent *)
{
    // With assignees present, the child widget does the drawing.
    if (!m_userPicturesWidget->userIds().isEmpty())
        return;
    const double ratio = devicePixelRatioF();
    // Renders in device pixels to keep the icon sharp: a height of 24 at a ratio of 1.5 gives 36
    // pixels. Setting the ratio on the image below makes it cover 24 units again.
    const int side = int(std::lround(height() * ratio));
    QImage image = Resources::global().m_assignIcon.toImage(QSize(side, side));
    if (image.isNull())
        return;
    // The colour is read from the palette on each paint, so a repaint picks up a changed one.
    image = HslFilter(0, 0, 0, MPalette::instance(this)->text(1)).apply(image);
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image);
}

} // namespace text_message_view_kit
