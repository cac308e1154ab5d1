#pragma once

#include "impl/ItemSelection.h"

#include <QList>
#include <QObject>

class EngineEvent;
class PileWidgetItem;

namespace text_message_pane_impl {

class TextMessagePaneImpl;

// The pane's one text selection across its messages: an entry per item of the message
// list (date bars included), kept parallel to the items as they come and go, so the
// selection outlives the message widgets that scroll in and out.
class SelectionEngine : public QObject
{
    Q_OBJECT

public:
    SelectionEngine(TextMessagePaneImpl *pane, QObject *parent);

    bool hasSelection() const;
    bool isMessageHasSelection(qint64 textMessageId) const;
    // The invalid entry for a message without an item.
    ItemSelection getMessageSelection(qint64 textMessageId) const;
    PileWidgetItem *itemAt(int index) const;
    const QList<ItemSelection> &itemSelections() const { return m_selections; }

    // A lone message gives its extract; several give "[time] author: text" lines.
    QString selectedText() const;

    void selectAll();
    void clearSelection();
    void resetSelections();
    void setSelection(int index, int start, int length);
    void setSelection(qint64 textMessageId, int start, int length);
    void setSelection(int firstIndex, int firstTextPosition, int lastIndex, int lastTextPosition);

signals:
    void selectionChanged();

public slots:
    void onEngineEvent(const EngineEvent &event);
    void onItemInserted(int index, int count);
    void onItemRemoved(int index);

private:
    TextMessagePaneImpl *m_pane;
    QList<ItemSelection> m_selections;
};

} // namespace text_message_pane_impl
