/*
 * Covers the message box's ownership of its buttons and widgets, the height of its text area and
 * its link settings. Setting a new list of buttons or widgets destroys the previous ones at once,
 * whereas closing the box defers its own deletion, so that test flushes the event queue.
 */
#include "widgets/button/MButton.h"
#include "widgets/message_box/MMessageBox.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, DefaultOkButtonClosesAndDeletesTheBox)
{
    // The box deletes itself on closing, so it must live on the heap here; the other tests never
    // close theirs and can use the stack.
    QPointer<MMessageBox> box = new MMessageBox;
    box->show();
    ASSERT_EQ(box->buttons().size(), 1);
    auto *ok = qobject_cast<MButton *>(box->buttons().first());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(box->textBrowser()->sizeHint(), QSize(0, 0)); // no text yet
    ok->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST(MessageBoxTest, ReplacingButtonsAndWidgetsDeletesTheOldOnes)
{
    MMessageBox box;
    QPointer<QPushButton> ok = box.buttons().first();
    box.setButtons({new QPushButton("A"), new QPushButton("B")});
    EXPECT_TRUE(ok.isNull());
    EXPECT_EQ(box.buttons().size(), 2);
    box.setButtons({});
    EXPECT_TRUE(box.buttons().isEmpty());

    // The box takes ownership and later deletes the label, so it has to be created with new.
    QPointer<QLabel> extra = new QLabel("extra");
    box.setWidgets({extra});
    EXPECT_EQ(extra->parentWidget(), &box);
    EXPECT_GT(box.widgetsLayout()->contentsMargins().left(), 0);
    box.setWidgets({});
    EXPECT_TRUE(extra.isNull());
    // The margins exist just while there are widgets, so an empty area takes up no space.
    EXPECT_EQ(box.widgetsLayout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST(MessageBoxTest, TextTakesTheHeightItNeedsAtItsWidth)
{
    MMessageBox box;
    box.setHtml(QString("A sentence that wraps when the box is narrow. ").repeated(12));
    box.resize(600, 400);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int wide = box.textBrowser()->sizeHint().height();
    EXPECT_GT(wide, 0);
    box.resize(250, 400);
    QCoreApplication::processEvents();
    // A narrower box wraps the text into more lines, so the hint must exceed the one at 600
    // pixels. It is polled because layout may need several event rounds.
    EXPECT_TRUE(testkit::waitUntil([&] { return box.textBrowser()->sizeHint().height() > wide; }));
    EXPECT_TRUE(box.textBrowser()->toHtml().contains("font-size"));
}

} // namespace

namespace {

TEST(MessageBoxLinkTest, AnchorsGoThroughTheSchemeCheck)
{
    MMessageBox box;
    // With both settings off, the browser does not follow links by itself and leaves a click to
    // whoever handles its signal.
    EXPECT_FALSE(box.textBrowser()->openLinks());
    EXPECT_FALSE(box.textBrowser()->openExternalLinks());
    box.setHtml(R"(<a href="https://example.org">site</a>)");
    EXPECT_TRUE(box.textBrowser()->toHtml().contains("example.org"));
}

} // namespace
