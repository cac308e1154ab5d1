#pragma once

#include "Emoticon.h"

#include <QImage>
#include <QWidget>

class MouseClickWatcherEvent;

namespace emoticons_impl {

// One category's emoticons as a grid, pre-rendered into one image at device resolution;
// painting only draws that image and the hover frame.
class EmoticonListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EmoticonListWidget(QWidget *parent);
    EmoticonListWidget(const QString &category, QWidget *parent);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    void setCategory(const QString &category);
    const QString &category() const { return m_category; }
    // In dip; below 5 becomes 5.
    void setEmoticonSize(int size);
    int emoticonSize() const { return m_emoticonSize; }
    // In dip; negative becomes 0.
    void setEmoticonSpacing(int spacing);
    int spacing() const { return m_spacing; }

    int cols() const { return m_columns; }
    int rows() const { return rowsForCols(m_columns); }
    int rowsForCols(int columns) const;
    int emoticonsCount() const;
    int hoverIndex() const { return m_hoverIndex; }
    int horizontalOffset() const { return m_offset; }
    // The emoticon index under a point, -1 for none.
    int indexAtCoord(const QPoint &point) const;
    bool mapCoord(const QPoint &point, int *row, int *column) const;
    // The pre-rendered grid; rebuilt by the next paint after a change.
    const QImage &image() const { return m_image; }
    bool isImageValid() const { return m_imageValid; }

signals:
    void emoticonSelected(const Emoticon *emoticon);
    void emoticonUnderMouse(const Emoticon *emoticon);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Logical pixels: cell edge and gap, horizontal and vertical.
    int cellX() const;
    int cellY() const;
    int gapX() const;
    int gapY() const;
    const Emoticon *emoticonAt(int index) const;
    void updateSelfSize();
    void invalidate();
    void rebuildImage();
    void onMousePositionChanged(const MouseClickWatcherEvent &event);
    void onMouseClicked(const MouseClickWatcherEvent &event);

    QString m_category;
    int m_emoticonSize = 24;
    int m_spacing = 5;
    int m_columns = 0;
    int m_hoverIndex = -1;
    int m_offset = 0;
    QImage m_image;
    bool m_imageValid = false;
};

} // namespace emoticons_impl
