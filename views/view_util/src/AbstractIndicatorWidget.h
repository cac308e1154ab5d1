#pragma once

#include <QImage>
#include <QWidget>

// A widget that shows a small status picture centred, drawn through a cached image again
// only after refresh(), a resize or a palette change.
class AbstractIndicatorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractIndicatorWidget(QWidget *parent);

    // Drops the image; the next paint draws it again.
    void refresh();

    virtual QImage drawImage() const = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    bool m_isDirty = true;
};
