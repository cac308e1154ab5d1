#pragma once

#include "widgets/label/MLabel.h"

class ModelEvent;
class ViewContext;

namespace text_message_view_kit_impl {

// The "#" number of a message in the issue and meeting tool bars: a click offers to copy
// the message's link; lit up while the room's search finds the message by its number.
class TextMessageNumberLabel : public MLabel
{
    Q_OBJECT

public:
    TextMessageNumberLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

public slots:
    void onClicked();
    void updateHighlightForTextSearch();
    void onModelEvent(const ModelEvent &event);

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit_impl
