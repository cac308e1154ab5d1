#pragma once

#include "widgets/base/MouseClickWatcherEvent.h"
#include "widgets/common/MScrollArea.h"

#include <QHash>
#include <QList>
#include <QPointer>

class Emoticon;
class MButton;
class MouseClickWatcher;
class QPainter;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class EmoticonLayoutItem;

// The reaction row of a message's menu: the most recent reactions and an expand button
// that grows the row into a grid of every emoticon by category. The cells are layout
// items painted by the picker; their images are rendered on the global thread pool.
// Visible only while the user may react to the message.
class ReactToTextMessageActionWidget : public MScrollArea
{
    Q_OBJECT

public:
    static constexpr int MaxRecentReactions = 18;

    ReactToTextMessageActionWidget(TextMessageWidgetNeeds *needs, QWidget *parent);
    ~ReactToTextMessageActionWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;

    QMargins widgetMargins() const;
    QSize widgetSizeHint() const;

    // Columns of the row or grid for an available screen width and a cell width.
    static int columnsFor(int screenWidth, int cellWidth, bool expanded);

    // Shared by every picker of the process, most recent first.
    static const QList<const Emoticon *> &recentReactions() { return m_recentReactions; }
    // The next picker starts again from the fixed list, as after a program start.
    static void resetRecentReactions() { m_recentReactions.clear(); }

    bool isExpanded() const { return m_expanded; }
    MButton *expandButton() const { return m_expandButton; }
    // The cells of the current layout in layout order.
    QList<EmoticonLayoutItem *> cells() const;
    EmoticonLayoutItem *emoticonItemAt(const QPoint &point) const;

signals:
    void expanded();
    void reactionSelected(const Emoticon *emoticon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static void fillRecentReactions();
    static void moveToFrontOfRecent(const Emoticon *emoticon);

    QRect availableScreenGeometry() const;
    QSize cellSize() const;
    EmoticonLayoutItem *addCell(const Emoticon *emoticon, QLayout *layout);
    void layoutCollapsed();
    void layoutExpanded();
    void onExpandBtnClicked();
    void onClicked(const MouseClickWatcherEvent &event);
    void onMousePositionChanged(const MouseClickWatcherEvent &event);
    void paintWidgetEvent(QPaintEvent *event);
    void drawEmoticons(QPainter *painter);
    void drawEmoticonItem(QPainter *painter, EmoticonLayoutItem *item);
    void drawEmoticonHighlight(QPainter *painter);
    void makeEmoticonImageAsync(EmoticonLayoutItem *item, int size);
    void onImageReady(const Emoticon *emoticon, const QImage &image);

    TextMessageWidgetNeeds *m_needs;
    MButton *m_expandButton = nullptr;
    QHash<const Emoticon *, QList<EmoticonLayoutItem *>> m_itemsByEmoticon;
    bool m_expanded = false;
    QPointer<MouseClickWatcher> m_clickWatcher;
    MouseClickWatcherEvent m_lastMouseEvent;

    static QList<const Emoticon *> m_recentReactions;
};

} // namespace text_message_widget_impl
