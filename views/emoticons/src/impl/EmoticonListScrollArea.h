#pragma once

#include "widgets/common/MScrollArea.h"

#include <QList>

namespace emoticons_impl {

class EmoticonListWidget;

// Holds one grid per category and shows the current one.
class EmoticonListScrollArea : public MScrollArea
{
    Q_OBJECT

public:
    explicit EmoticonListScrollArea(QWidget *parent);

    void addEmoticonsListWidget(EmoticonListWidget *widget);
    int currentIndex() const { return m_currentIndex; }
    int count() const { return int(m_widgets.size()); }
    EmoticonListWidget *widgetAt(int index) const { return m_widgets.value(index); }

    // Those of the first grid, or the defaults without one.
    int emoticonsSize() const;
    int spacing() const;

public slots:
    // An index out of range shows no grid.
    void setCurrentIndex(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<EmoticonListWidget *> m_widgets;
    int m_currentIndex = -1;
};

} // namespace emoticons_impl
