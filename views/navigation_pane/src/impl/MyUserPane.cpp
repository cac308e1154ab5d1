/*
 * Lays out my picture on the left, with the buttons bar and the presence button stacked beside it,
 * and paints the background behind them. The picture opens my user menus, while the presence
 * button handles its own clicks. The background tells whether talking to any room is enabled;
 * fillColor() asks the model at each paint, so a change of the intercom state needs no more than a
 * repaint.
 */
#include "impl/MyUserPane.h"

#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "ModelUtil.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "impl/MyPresenceStatusButton.h"
#include "impl/MyUserPaneButtonsBar.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QBoxLayout>
#include <QPainter>

namespace navigation_pane_impl {

MyUserPane::MyUserPane(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    Model *model = viewContext->model();
    m_picture = new UserPictureWidget(model->myUserId(), -1, viewContext, this);
    m_presenceStatusButton = new MyPresenceStatusButton(viewContext, this);
    m_buttonsBar = new MyUserPaneButtonsBar(viewContext, this);

    // The watcher sits on the picture, so clicks elsewhere in the pane open no user menu.
    auto *watcher = new MouseClickWatcher(m_picture);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [viewContext] {
        // Asked for at the time of the click and not in the constructor; while there is no menu
        // maker, the click has no effect.
        if (MenuMaker *menuMaker = viewContext->menuMaker())
            menuMaker->popupUserMenuPane(viewContext->model()->myUserId());
    });
    connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, [viewContext] {
        if (MenuMaker *menuMaker = viewContext->menuMaker())
            menuMaker->popupUserContextMenu(viewContext->model()->myUserId());
    });

    // The height has to be fixed before the next line, which reads it back through height() to
    // make the picture square.
    setFixedHeight(DpiInfo(this).dipToLogicalY(60));
    m_picture->setFixedSize(height(), height());
    connect(model, &Model::modelEvent, this, &MyUserPane::onModelEvent);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    auto *column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height, which centres the bar and the
    // button vertically.
    column->addStretch();
    column->addWidget(m_buttonsBar, 0, Qt::AlignRight);
    column->addWidget(m_presenceStatusButton);
    column->addStretch();
    layout->addLayout(column, 1);
}

void MyUserPane::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MasterIntercomStateChanged)
        update();
}

QColor MyUserPane::fillColor() const
{
    const QColor background = MPalette::instance(this)->bg(2);
    // The red has an alpha of 64 out of 255, about a quarter, so the palette's background still
    // shows through the tint.
    if (ModelUtil::isTalkToAnyRoomEnabled(m_viewContext->model()))
        return ColorUtil::combineColors(QList<QColor>{background, QColor(255, 0, 0, 64)});
    return background;
}

void MyUserPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fillColor());
    // Drawn after the fill, which would otherwise cover the line.
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(this)->separator(), Qt::BottomEdge, &painter);
}

} // namespace navigation_pane_impl
