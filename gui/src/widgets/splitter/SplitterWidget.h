/*
 * Divides its area between two panes at a split that is computed, not stored: the state is a
 * preferred extent for the main pane plus minimums, and each layout derives the position from
 * them. A boundary widget takes the mouse and reports shifts and drag starts and ends back to the
 * splitter. Panes are reparented to the splitter when set and leave it through the take methods.
 */
#pragma once

#include <QWidget>

#include <climits>

class SplitterBoundaryBaseWidget;

// Two panes side by side (or stacked) with a draggable boundary; the main pane keeps
// its preferred extent when the splitter is resized.
class SplitterWidget : public QWidget
{
    Q_OBJECT

public:
    // Means no preference: the split then falls in the middle, as far as the panes' own minimums
    // allow.
    static constexpr int unsetExtent = INT_MIN;

    explicit SplitterWidget(QWidget *parent = nullptr);
    ~SplitterWidget() override;

    void setFirstWidget(QWidget *widget);
    void setSecondWidget(QWidget *widget);
    // Hands the pane over to the new parent and returns it, or returns null when the slot is
    // empty.
    QWidget *takeFirstWidget(QWidget *newParent);
    QWidget *takeSecondWidget(QWidget *newParent);
    QWidget *firstWidget() const { return m_first; }
    QWidget *secondWidget() const { return m_second; }

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    int preferredMainWidgetExtent() const { return m_preferredMainExtent; }
    void setPreferredMainWidgetExtent(int extent);
    void setBoundaryFirstWidgetOverlap(int overlap);
    void setBoundarySecondWidgetOverlap(int overlap);
    void setBoundaryFirstWidgetOverlapInDip(double overlap);
    void setBoundarySecondWidgetOverlapInDip(double overlap);
    void setMinFirstWidgetExtent(int extent);
    void setMinSecondWidgetExtent(int extent);
    int minFirstWidgetExtent() const { return m_minFirstExtent; }
    int minSecondWidgetExtent() const { return m_minSecondExtent; }
    void setFirstWidgetTheMain(bool firstIsMain);
    // Returns false, leaving the boundary unchanged, unless both panes are set.
    bool setBoundaryWidget(SplitterBoundaryBaseWidget *widget);
    SplitterBoundaryBaseWidget *boundaryWidget() const { return m_boundary; }

    int boundaryPosition() const;
    QSize minimumSizeHint() const override;

signals:
    void boundaryDraggingStarted();
    void boundaryDraggingFinished();
    void boundaryMoved();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void adjustWidgetsGeometry();
    void updateBaseBoundaryWidgetIfRequired();
    void onBoundaryShiftRequested(const QPoint &delta);
    void onWidgetSet(QWidget *widget);
    void onWidgetDestroyed(QObject *object);

private:
    friend class SplitterBoundaryBaseWidget;
    int length() const;
    int effectiveMinFirstExtent() const;
    int effectiveMinSecondExtent() const;
    QWidget *take(QWidget **slot, QWidget *newParent);

    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_preferredMainExtent = unsetExtent;
    // Reach of the boundary band into each pane, in logical pixels.
    int m_firstOverlap;
    int m_secondOverlap;
    int m_minFirstExtent;
    int m_minSecondExtent;
    bool m_firstIsMain = true;
    QWidget *m_first = nullptr;
    QWidget *m_second = nullptr;
    SplitterBoundaryBaseWidget *m_boundary = nullptr;
};
