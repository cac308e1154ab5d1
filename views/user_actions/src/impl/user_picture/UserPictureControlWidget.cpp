/*
 * Paints the user's picture from the shared cache and lets the user replace it by a click or a
 * drop. The permission watcher governs both ways: it decides whether the edit button may appear
 * and whether a drop is accepted. Each way ends in a short-lived EditUserPictureAction, with the
 * dropped image or without one. Nothing of the picture is stored here, so a change of the picture
 * or of its cached image just asks for a repaint.
 */
#include "impl/user_picture/UserPictureControlWidget.h"

#include "impl/UserActionsUtil.h"
#include "impl/user_picture/EditButtonStyle.h"
#include "impl/user_picture/EditUserPictureAction.h"

#include "Model.h"
#include "UserPictureCache.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "misc/MimeUtil.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "widgets/button/MButton.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFutureWatcher>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace user_actions_impl {

namespace {

constexpr int SizeInDip = 96;
constexpr int MinimumSizeInDip = 64;

} // namespace

UserPictureControlWidget::UserPictureControlWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_editButton(new MButton(Glyphs::edit(), this))
    , m_permissionWatcher(new UpdateUserProfilePermissionWatcher(userId, myUserId(viewContext),
                                                                 viewContext->model()->engine(), this))
{
    m_editButton->setObjectName(QStringLiteral("editButton"));
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
    auto *style = new EditButtonStyle(m_editButton);
    // Lets the style see the button's resize events, from which it announces new padding and
    // radius.
    m_editButton->installEventFilter(style);
    m_editButton->setStyle(style);
    connect(m_editButton, &MButton::clicked, this, &UserPictureControlWidget::onEditButtonClicked);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this, &UserPictureControlWidget::updateEditButton);
    auto *pictureWatcher = new UserPictureWatcher(userId, viewContext->model()->engine(), this);
    connect(pictureWatcher, &UserPictureWatcher::changed, this, qOverload<>(&QWidget::update));
    // The cache reports changes for any user, so the slot compares ids first.
    connect(UserPictureCache::instance(viewContext), &UserPictureCache::userPictureChanged, this,
            &UserPictureControlWidget::onUserPictureChanged);
    // Sets the first state, as the signals above tell of later changes only.
    updateEditButton();
}

QSize UserPictureControlWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(SizeInDip, SizeInDip));
}

QSize UserPictureControlWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(MinimumSizeInDip, MinimumSizeInDip));
}

bool UserPictureControlWidget::mayUpdate() const
{
    return m_permissionWatcher->permission().isGranted();
}

void UserPictureControlWidget::updateEditButton()
{
    // Called on a permission change and on hover, so the button also goes if the permission is
    // withdrawn while the mouse rests on the picture.
    m_editButton->setVisible(mayUpdate() && testAttribute(Qt::WA_UnderMouse));
}

void UserPictureControlWidget::onEditButtonClicked()
{
    // Lives on the stack, just for the length of the activation.
    EditUserPictureAction action(m_userId, m_viewContext, nullptr);
    action.activate(QAction::Trigger);
}

void UserPictureControlWidget::onUserPictureChanged(qint64 userId)
{
    if (userId == m_userId)
        update();
}

void UserPictureControlWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int side = qMin(width(), height());
    // The largest centred square: in a widget of 200 by 100 the side is 100 and the button sits at
    // x 50, y 0. It covers the area of the picture painted below it.
    m_editButton->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

void UserPictureControlWidget::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    // A widget without area has no picture size to ask the cache for.
    if (side <= 0)
        return;
    // The size is in logical pixels; the device pixel ratio goes along so the cache can take the
    // screen's scale into account.
    const QImage &picture = UserPictureCache::instance(m_viewContext)
                                ->userPicture(m_userId, QSize(side, side), side, devicePixelRatioF(), QColor());
    QPainter painter(this);
    PainterUtil::drawImageInCenter(picture, &painter);
}

bool UserPictureControlWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Qt has already updated WA_UnderMouse when it delivers these, so updateEditButton() reads the
    // new state. Moving onto the edit button sends no Leave here, as the button is a child.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        updateEditButton();
        return true;
    }
    return handled;
}

void UserPictureControlWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Without acceptance here Qt would not deliver the drop.
    if (mayUpdate() && MimeUtil::containsImage(event->mimeData()))
        event->acceptProposedAction();
}

void UserPictureControlWidget::dropEvent(QDropEvent *event)
{
    // Asked again because the permission may have changed during the drag.
    if (!mayUpdate())
        return;
    const QMimeData *data = event->mimeData();
    // Image data wins over URLs when a drag carries both, which avoids reading a file. If it does
    // not convert to an image, the drop ends without trying the URLs.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            return;
        event->acceptProposedAction();
        openEditor(image);
        return;
    }
    if (!data->hasUrls())
        return;
    // A dropped file is decoded off the GUI thread; the editor opens once it is read.
    event->acceptProposedAction();
    // Of several dropped files the first is taken.
    const QString filePath = data->urls().constFirst().toLocalFile();
    auto *watcher = new QFutureWatcher<QImage>(this);
    // The watcher is a child of this widget, so if the widget goes while the file is being read,
    // no editor opens.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        // A file that cannot be read as an image leaves things as they were.
        if (!image.isNull())
            openEditor(image);
    });
    // QImage, unlike QPixmap, may be created outside the GUI thread.
    watcher->setFuture(QtConcurrent::run([filePath] { return QImage(filePath); }));
}

void UserPictureControlWidget::openEditor(const QImage &image)
{
    EditUserPictureAction action(m_userId, m_viewContext, image, nullptr);
    action.activate(QAction::Trigger);
}

} // namespace user_actions_impl
