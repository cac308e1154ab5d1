#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QWidget>

// Draws one family's name in that family, on a pool thread.
class DrawFontFamilyPreviewImageTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    DrawFontFamilyPreviewImageTask(const QString &fontFamily, const QSize &size, const QColor &color);

    void run() override;
    void runMonitored();

signals:
    void done(const QImage &image);

private:
    QString m_fontFamily;
    QSize m_size;
    QColor m_color;
};

// A clickable preview of a font family, drawn by a pool task the first time it is painted.
class FontFamilyPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    FontFamilyPreviewWidget(const QString &fontFamily, QWidget *parent = nullptr);

    QString fontFamily() const { return m_fontFamily; }
    const QImage &previewImage() const { return m_image; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onDrawFontPreviewImageTaskDone(const QImage &image);

private:
    QString m_fontFamily;
    QImage m_image;
};

// Lists the installed font families (or the fixed-pitch ones) as previews; reports
// the clicked one and goes.
class SelectFontFamilyDialog : public QWidget
{
    Q_OBJECT

public:
    SelectFontFamilyDialog(bool monospacedOnly, QWidget *parent = nullptr);

    QList<FontFamilyPreviewWidget *> previews() const;

signals:
    void done(const QString &fontFamily);

private slots:
    void onFontFamilyPreviewWidgetClicked();
};
