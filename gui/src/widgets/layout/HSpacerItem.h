#pragma once

#include <QPointer>
#include <QSpacerItem>

class EventWatcher;
class QHBoxLayout;

// A fixed-width gap for horizontal box layouts that disappears while the widget after it
// is hidden, so rows with optional buttons show no double gaps.
class HSpacerItem : public QSpacerItem
{
public:
    HSpacerItem(int width, QHBoxLayout *layout);

    bool isSpacingRequired() const;
    QSize sizeHint() const override;

private:
    int m_width;
    QHBoxLayout *m_layout;
    mutable QPointer<EventWatcher> m_visibilityWatcher;
};
