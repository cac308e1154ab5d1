#pragma once

#include <QObject>

class ModelEvent;
class TextMessageWidgetNeeds;

namespace text_message_view_kit {
class GenericTextDocumentWidget;
}

namespace text_message_widget_impl {

// Paints the hits of the room's message search that fall into one text of a bubble, the
// current hit in a colour of its own. Bursts of search and palette changes cost one pass.
class TextSearchHandler : public QObject
{
    Q_OBJECT

public:
    TextSearchHandler(TextMessageWidgetNeeds *needs, text_message_view_kit::GenericTextDocumentWidget *widget,
                      QObject *parent);

    void requestHighlightSearchResults();
    bool isHighlightPending() const { return m_highlightPending; }

public slots:
    void highlightSearchResults();

private slots:
    void onModelEvent(const ModelEvent &event);

private:
    TextMessageWidgetNeeds *m_needs;
    text_message_view_kit::GenericTextDocumentWidget *m_widget;
    bool m_highlightPending = false;
};

} // namespace text_message_widget_impl
