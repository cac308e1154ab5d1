#pragma once

#include <QPointer>
#include <QWidget>

class GreenTimer;
class ViewContext;

namespace intercom_view_kit_impl {

// A thin level bar under a listen or talk button, fed by the voice engine's near-end
// level and falling to 0 when no level has come for half a second.
class SignalLevelOverlay : public QWidget
{
    Q_OBJECT

public:
    enum class Source { NearEndMicrophone = 0, NearEndSpeaker = 1 };

    SignalLevelOverlay(Source source, ViewContext *viewContext, QWidget *target);

    double level() const { return m_level; }

    // Creates the bar of a checked button and deletes that of an unchecked one.
    static void adjust(QPointer<SignalLevelOverlay> *overlay, Source source, ViewContext *viewContext,
                       QWidget *button, bool checked);

public slots:
    void onSignalLevelChanged(double level);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void adjustGeometry();

    QWidget *m_target;
    double m_level = 0;
    GreenTimer *m_timer;
};

} // namespace intercom_view_kit_impl
