#pragma once

#include <QString>
#include <QTransform>
#include <QWidget>

namespace file_viewer_impl {

class ImageTransformProperties;

// Draws one picture at the size and in the orientation the transform properties ask for;
// every change of them refreshes its size and transform. Subclasses hold the picture.
class ImageDisplayWidget : public QWidget
{
    Q_OBJECT

public:
    ImageDisplayWidget(const QString &imageFilePathName, ImageTransformProperties *imageTransformProperties,
                       QWidget *parent);

    // The picture's pixels shown on as many physical pixels, turned with the rotation.
    QSize sizeHint() const override;
    // The picture's size in its own pixels; 0 x 0 while there is none.
    virtual QSize baseImagePixelSize() const = 0;
    // The device pixel ratio of those pixels.
    virtual double baseImageDpr() const = 0;

    const QString &imageFilePathName() const { return m_imageFilePathName; }
    bool isInMemoryImage() const { return m_imageFilePathName.isEmpty(); }
    ImageTransformProperties *imageTransformProperties() const { return m_imageTransformProperties; }
    // From the picture's pixels to the widget's device pixels.
    const QTransform &imageTransform() const { return m_imageTransform; }
    QTransform makeTransform() const;
    // From the picture's pixels to the widget's logical pixels.
    QTransform logicalTransform() const;

signals:
    // The picture arrived (a file is read in the background) or changed.
    void baseImageChanged();

public slots:
    void refreshSizeAndTransform();

protected:
    // For the subclass's constructor, once the picture is there.
    void initSizeAndTransform();

private:
    const QString m_imageFilePathName;
    ImageTransformProperties *const m_imageTransformProperties;
    QTransform m_imageTransform;
};

} // namespace file_viewer_impl
