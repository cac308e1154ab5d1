/*
 * Declares the widget that ties a message list to the overlays placed over it. The room and parent
 * message ids are fixed at construction, and the stack view reads them back to decide which
 * messages it lists. The layout and the mouse handler find the list, the overlays and the
 * selection engine through the pointers this class hands out.
 */
#pragma once

#include "TextMessagePane.h"

#include <memory>

class ConfigUpdatedEvent;

namespace text_message_pane {
class TextMessagePaneStyle;
}

namespace text_message_pane_impl {

class FloatingDateWidget;
class KeyEventsHandler;
class RoomSearchResultsWidget;
class ScrollDownPopupButton;
class SelectionEngine;
class TextMessageStackView;

class TextMessagePaneImpl : public text_message_pane::TextMessagePane
{
    Q_OBJECT

public:
    TextMessagePaneImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext, QWidget *parent);
    // Declared here and defined out of line because m_style points to a type that is only forward
    // declared in this header; std::unique_ptr needs the complete type where it deletes the
    // object.
    ~TextMessagePaneImpl() override;

    void setTextMessageViewStyle(const text_message_pane::TextMessagePaneStyle &style) override;
    void scrollToTextMessage(qint64 textMessageId) override;
    void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                             bool isVerticalMarginFixed) override;
    void scrollToAttachment(qint64 textMessageId, qint64 attachmentId) override;
    void scrollUp() override;
    void scrollDown() override;
    void reset() override;
    bool findFirstVisibleTextMessage(qint64 *textMessageId, int *textMessageToViewportTopOffset) override;

    qint64 roomId() const { return m_roomId; }
    // With -1 the list shows the room's top-level messages; with another id it shows that message
    // and its children.
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    ViewContext *viewContext() const { return m_viewContext; }
    TextMessageStackView *stackView() const { return m_stackView; }
    SelectionEngine *selectionEngine() const { return m_selectionEngine; }
    ScrollDownPopupButton *scrollDownButton() const { return m_scrollDownButton; }
    FloatingDateWidget *floatingDateWidget() const { return m_floatingDateWidget; }
    RoomSearchResultsWidget *roomSearchResultsWidget() const { return m_roomSearchResultsWidget; }

    QFont getTextMessagePaneFont() const;
    static int zoomPercent();
    // Left 10, top 16, right 10, bottom 10 dip.
    QMargins utilWidgetsPadding() const;
    // Distance from the bottom beyond which the scroll-down button shows, in dip.
    static constexpr int ScrollDownButtonThresholdDip = 555;

private slots:
    void onVerticalOffsetChanged(int offset);
    void onFloatingDateWidgetClicked();
    void onConfigUpdated(const ConfigUpdatedEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const qint64 m_roomId;
    const qint64 m_parentTextMessageId;
    ViewContext *m_viewContext;
    // The pointers start out null, and the layout dereferences the list and the three overlays
    // without a check, so they must be set before it is asked for a size or a geometry.
    TextMessageStackView *m_stackView = nullptr;
    ScrollDownPopupButton *m_scrollDownButton = nullptr;
    SelectionEngine *m_selectionEngine = nullptr;
    KeyEventsHandler *m_keyEventsHandler = nullptr;
    FloatingDateWidget *m_floatingDateWidget = nullptr;
    RoomSearchResultsWidget *m_roomSearchResultsWidget = nullptr;
    std::unique_ptr<text_message_pane::TextMessagePaneStyle> m_style;
};

} // namespace text_message_pane_impl
