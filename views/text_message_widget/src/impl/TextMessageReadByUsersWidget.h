#pragma once

#include "widgets/common/MScrollArea.h"

#include <QList>

class EngineEvent;
class MLabel;
class ViewContext;

namespace text_message_widget_impl {

class TextMessageReadByUserWidget;

// Who has read a message, one tile per reader sorted by name; one per message and
// profile. The message is accented while it exists.
class TextMessageReadByUsersWidget : public MScrollArea
{
    Q_OBJECT

public:
    TextMessageReadByUsersWidget(ViewContext *viewContext, qint64 textMessageId, QWidget *parent);

    static void popup(qint64 textMessageId, ViewContext *viewContext);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    const QList<TextMessageReadByUserWidget *> &userWidgets() const { return m_userWidgets; }
    MLabel *noReadersLabel() const { return m_noReadersLabel; }

    void refresh();

private:
    void onEngineEvent(const EngineEvent &event);
    void requestRefresh();
    void clear();
    void updateTitle();
    void doLayout();

    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    QWidget *m_content;
    MLabel *m_noReadersLabel;
    QList<TextMessageReadByUserWidget *> m_userWidgets;
    bool m_isRefreshRequested = false;
};

} // namespace text_message_widget_impl
