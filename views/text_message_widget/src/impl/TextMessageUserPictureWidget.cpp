/*
 * Shows the picture of a message's author and turns mouse clicks on it into user menus. The
 * constructor looks the message up once, and both click handlers keep that result, so a later
 * click takes its user and room from the copy. Without a message or a menu maker a click does
 * nothing.
 */
#include "impl/TextMessageUserPictureWidget.h"

#include "Engine.h"
#include "MenuMaker.h"
#include "TextMessageEngine.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "widgets/base/MouseClickWatcher.h"

namespace text_message_widget_impl {

TextMessageUserPictureWidget::TextMessageUserPictureWidget(TextMessageWidgetNeeds *needs, qint64 userId,
                                                           QWidget *parent)
    : StaticUserPictureWidget(userId, needs->viewContext(), parent)
    , m_needs(needs)
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    ViewContext *viewContext = needs->viewContext();
    // The lookup uses the message id from needs, not userId: the picture follows userId, the menus
    // follow the author of the message found here.
    const TextMessage message =
        Util::engine(needs)->textMessageEngine()->findTextMessageByTextMessageId(needs->textMessageId());
    // A message missing at construction leaves the clicks without a user to show.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [viewContext, message] {
        if (!message.isNull() && viewContext->menuMaker())
            viewContext->menuMaker()->popupUserInRoomMenuPane(message.userId(), message.roomId());
    });
    connect(watcher, &MouseClickWatcher::mouseRightButtonClicked, this, [viewContext, message] {
        if (!message.isNull() && viewContext->menuMaker())
            viewContext->menuMaker()->popupUserInRoomContextMenu(message.userId(), message.roomId());
    });
    // The starting size is the one for the wide form; the layout of the message widget sets the
    // smaller or larger cell later.
    resize(Util::userPictureSize(DpiInfo(this), false));
}

} // namespace text_message_widget_impl
