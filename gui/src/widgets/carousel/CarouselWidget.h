#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Pages shown one at a time as if side by side, stepped with an optional slide and a
// veto on leaving the current page; an optional title bar sits above them.
class CarouselWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CarouselWidget(QWidget *parent = nullptr);
    ~CarouselWidget() override;

    void addWidget(QWidget *widget);
    void removeWidget(QWidget *widget);
    void setTitleBar(QWidget *titleBar);
    QWidget *titleBar() const { return m_titleBar; }

    const QList<QWidget *> &widgets() const { return m_widgets; }
    int currentIndex() const { return m_currentIndex; }
    QWidget *widgetAt(int index) const;
    int indexOf(QWidget *widget) const;
    QWidget *previousWidget() const;
    QWidget *currentWidget() const;
    QWidget *nextWidget() const;
    QRect widgetGeometry() const;

    QSize minimumSizeHint() const override;

public slots:
    void setCurrentWidget(QWidget *widget);
    void slideToWidget(QWidget *widget);
    void slideForward();
    void slideBackward();

signals:
    void leaveCurrentEvent(bool *allow);
    void currentChanged(int index);
    void widgetInserted(int index);
    void widgetRemoved(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onWidgetDestroyed(QObject *object);

private:
    void setCurrentWidget(QWidget *widget, bool animated);
    void ensureConsistency();
    void removeAt(int index);

    QPointer<QWidget> m_titleBar;
    QList<QWidget *> m_widgets;
    int m_currentIndex = -1;
};
