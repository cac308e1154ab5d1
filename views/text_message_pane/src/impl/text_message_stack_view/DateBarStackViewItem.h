#pragma once

#include "widgets/pile/PileWidgetItem.h"

#include <QDate>

namespace text_message_pane_impl {

class TextMessageStackView;

// The bar above the first message of a local calendar day.
class DateBarStackViewItem : public PileWidgetItem
{
public:
    DateBarStackViewItem(const QDate &date, TextMessageStackView *view);
    ~DateBarStackViewItem() override;

    void onViewportEnter() override;

    const QDate &date() const { return m_date; }

private:
    const QDate m_date;
};

} // namespace text_message_pane_impl
