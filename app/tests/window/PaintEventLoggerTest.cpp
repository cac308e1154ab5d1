// The paint timing aid: it dispatches every event as the application does and logs one
// line per paint.
#include "PaintEventLogger.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the events that reach it. Without a Q_OBJECT macro its meta-object still reports the name
// of its base class, so the log line is expected to start with QWidget.
class CountingWidget : public QWidget
{
public:
    int paints = 0;
    int resizes = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
    void resizeEvent(QResizeEvent *) override { ++resizes; }
};

TEST(PaintEventLoggerTest, PaintsAreDispatchedAndTimedOtherEventsOnlyDispatched)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    CountingWidget widget;
    widget.resize(40, 30);
    // Marks the widget visible without calling show(), so no window is opened for the test.
    widget.setAttribute(Qt::WA_WState_Visible);
    testkit::LogCapture log;

    QResizeEvent resize(QSize(50, 30), QSize(40, 30));
    PaintEventLogger::notify(application, &widget, &resize);
    EXPECT_EQ(widget.resizes, 1);
    // The resize has left no line behind, so the single line expected further down belongs to the
    // paint.
    EXPECT_TRUE(log.messages(QtDebugMsg).isEmpty());

    QPaintEvent paint(QRect(0, 0, 40, 30));
    PaintEventLogger::notify(application, &widget, &paint);
    EXPECT_EQ(widget.paints, 1);
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 1);
    // The class name, a colon and the nanoseconds.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("QWidget: "))) << lines.first().toStdString();
    bool isNumber = false;
    // Section 1 is the text after the first space, so "QWidget: 5300" gives "5300"; an empty or
    // non-numeric text leaves isNumber false.
    lines.first().section(QLatin1Char(' '), 1).toLongLong(&isNumber);
    EXPECT_TRUE(isNumber) << lines.first().toStdString();
}

} // namespace
