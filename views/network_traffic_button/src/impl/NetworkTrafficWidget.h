#pragma once

#include <QImage>
#include <QWidget>

class ViewContext;

namespace network_traffic_button_impl {

// The live traffic graph of a profile, drawn on the thread pool at every new sample of
// the statistician while the graph is shown. At most one drawing is in flight: a sample that arrives meanwhile is
// drawn when it ends, so a loaded machine never piles drawings up.
class NetworkTrafficWidget : public QWidget
{
    Q_OBJECT

public:
    // Opens the profile's traffic graph tool widget, or raises the open one.
    static void popup(ViewContext *viewContext);

    NetworkTrafficWidget(ViewContext *viewContext, QWidget *parent);

    const QImage &graphImage() const { return m_graphImage; }
    bool isDrawingInFlight() const { return m_isDrawingInFlight; }
    // The pixel size drawn for the widget's size.
    QSize graphPixelSize() const;

    QSize sizeHint() const override;

signals:
    // A new graph image is shown.
    void graphImageChanged();

public slots:
    void onNetworkTrafficStatsChanged();
    void onDrawNetworkTrafficGraphTaskDone(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool isDark() const;
    void startDrawing();

    ViewContext *m_viewContext;
    QImage m_graphImage;
    bool m_isDrawingInFlight = false;
    bool m_isSampleWaiting = false;
};

} // namespace network_traffic_button_impl
