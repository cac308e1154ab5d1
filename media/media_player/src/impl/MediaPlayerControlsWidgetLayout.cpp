/*
 * Lays out a row of controls and, in a second layout, a pair of labels above the slider. The
 * second layout is no item of the row, so Qt passes neither geometry nor invalidation on to it;
 * the two overrides do so. The row's size hint does not include the labels.
 */
#include "impl/MediaPlayerControlsWidgetLayout.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

namespace media_player_impl {

MediaPlayerControlsWidgetLayout::MediaPlayerControlsWidgetLayout(QWidget *toggleButton, QWidget *volumeControl,
                                                                 QWidget *progressSlider, QWidget *nameLabel,
                                                                 QWidget *timeLabel, QWidget *parent)
    : QHBoxLayout(parent)
    , m_progressSlider(progressSlider)
    , m_labelsLayout(new QHBoxLayout)
{
    const DpiInfo dpi(parent);
    setContentsMargins(dpi.dipToLogicalMargins(8, 14, 8, 10));
    setSpacing(0);
    addWidget(toggleButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    addSpacing(dpi.dipToLogicalX(10));
    addWidget(volumeControl, 0, Qt::AlignVCenter);
    addSpacing(dpi.dipToLogicalX(6));
    addWidget(progressSlider, 1, Qt::AlignVCenter);

    // Set before the labels are added, so that the inner layout can find the widget they belong to
    // through its parent.
    m_labelsLayout->setParent(this);
    m_labelsLayout->setContentsMargins(0, 0, 0, 0);
    m_labelsLayout->setSpacing(dpi.dipToLogicalX(6));
    m_labelsLayout->setAlignment(Qt::AlignBottom);
    m_labelsLayout->addWidget(nameLabel, 0, Qt::AlignLeft | Qt::AlignBaseline);
    m_labelsLayout->addStretch();
    m_labelsLayout->addWidget(timeLabel, 0, Qt::AlignRight | Qt::AlignBaseline);
}

void MediaPlayerControlsWidgetLayout::setGeometry(const QRect &rect)
{
    // The row goes first, because the labels' band is measured from the slider's new place.
    QHBoxLayout::setGeometry(rect);
    const QRect slider = m_progressSlider->geometry();
    // Both corners are inclusive: with the row's top at 0 and the slider's at 20, the band covers
    // 0 to 19.
    m_labelsLayout->setGeometry(QRect(QPoint(slider.left(), rect.top()), QPoint(slider.right(), slider.top() - 1)));
}

void MediaPlayerControlsWidgetLayout::invalidate()
{
    QHBoxLayout::invalidate();
    m_labelsLayout->invalidate();
}

} // namespace media_player_impl
