#pragma once

#include "widgets/mmenu/MMenu.h"

#include <QImage>
#include <QUrl>

class Emoticon;
class TextMessageWidgetNeeds;
class ViewContext;

namespace text_message_widget_impl {

class ReactToTextMessageActionWidget;

// The menu of a right click in a message bubble: the actions on the link or the picture
// under the pointer, the widget's own actions and the message's action set in one fixed
// order. The message is accented while the menu exists.
class TextMessageContextMenu : public MMenu
{
    Q_OBJECT

public:
    TextMessageContextMenu(TextMessageWidgetNeeds *needs, QWidget *parent);

    void setLink(const QString &link);
    void setImage(const QImage &image);
    void setImageUrl(const QUrl &imageUrl);
    void init();

    bool isReactionAlreadySet(const Emoticon *emoticon) const;
    ReactToTextMessageActionWidget *reactionPicker() const { return m_reactionPicker; }

public slots:
    void onReactionSelected(const Emoticon *emoticon);
    void onReactionsListExpanded();

private:
    TextMessageWidgetNeeds *m_needs;
    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    QString m_link;
    QImage m_image;
    QUrl m_imageUrl;
    ReactToTextMessageActionWidget *m_reactionPicker = nullptr;
};

} // namespace text_message_widget_impl
