#pragma once

#include "impl/bubble_widget/TextDocumentWidget.h"

class EngineEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class TextImageHandler;
class TextSearchHandler;

// The title line of a bubble: a meeting's type and time, empty for other messages.
class TextMessageContentTitleWidget : public TextDocumentWidget
{
    Q_OBJECT

public:
    TextMessageContentTitleWidget(TextMessageWidgetNeeds *needs, QWidget *parent);

    void updateText();
    TextSearchHandler *searchHandler() const { return m_searchHandler; }

public slots:
    void onEngineEvent(const EngineEvent &event);

private:
    TextMessageWidgetNeeds *m_needs;
    TextImageHandler *m_imageHandler = nullptr;
    TextSearchHandler *m_searchHandler;
};

} // namespace text_message_widget_impl
