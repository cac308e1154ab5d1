#pragma once

#include <QIconEngine>
#include <QPointer>
#include <QSharedPointer>
#include <QSvgRenderer>

#include <memory>

class MPalette;

// The QIcon engine of SvgIcon: renders the document at the requested pixel size on every
// request and tints monochrome artwork from a palette by icon mode. Copies and clones
// share one renderer, palette guard, key and monochrome verdict.
class SvgIconEngine : public QIconEngine
{
public:
    struct IconData
    {
        std::unique_ptr<QSvgRenderer> renderer;
        QPointer<MPalette> palette;
        QString key;
        // 0 undecided, 1 coloured, 2 monochrome; set by the first rendering.
        qint32 monochrome = 0;
    };

    SvgIconEngine(const QByteArray &data, MPalette *palette);
    SvgIconEngine(const SvgIconEngine &other);
    SvgIconEngine &operator=(const SvgIconEngine &other);
    ~SvgIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool read(QDataStream &in) override;
    bool write(QDataStream &out) const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    // Qt 6.4's QIcon::pixmap passes the size in device pixels (the logical size times
    // the scale), so that is what this takes; the pixmap has that many pixels and the
    // scale as its device pixel ratio.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void virtual_hook(int id, void *data) override;

private:
    QPixmap render(const QSize &pixelSize, QIcon::Mode mode, qreal scale);

    QSharedPointer<IconData> m_data;
};
