#pragma once

#include "widgets/pile/PileWidgetItem.h"

#include <memory>

class QWidgetItemV2;

namespace text_message_pane_impl {

class TextMessagePaneImpl;
class TextMessageStackView;

// One message of the list; its TextMessageWidget exists only while the item is in view.
class TextMessageWidgetStackViewItem : public PileWidgetItem
{
public:
    TextMessageWidgetStackViewItem(qint64 textMessageId, TextMessagePaneImpl *pane, TextMessageStackView *view);
    ~TextMessageWidgetStackViewItem() override;

    int heightForWidth(int width) const override;
    void onViewportEnter() override;
    void onViewportLeave() override;

    qint64 textMessageId() const { return m_textMessageId; }

private:
    const qint64 m_textMessageId;
    TextMessagePaneImpl *m_pane;
    std::unique_ptr<QWidgetItemV2> m_layoutItem;
    mutable int m_cachedHeight = 128;
};

} // namespace text_message_pane_impl
