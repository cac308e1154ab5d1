/*
 * Checks the about dialog's text, and that popup() keeps one dialog per profile. The text tests
 * build the dialog directly and match its HTML against values read from the same Qt calls, so they
 * hold on different machines. The popup test goes through ToolWidget and finds the windows by key.
 * The expected labels are the English ones.
 */
#include "AboutDialog.h"
#include "impl/NetworkImpl.h"
#include "application_config/Profile.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ViewProfilesFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

class AboutDialogTest : public testkit::ViewProfilesFixture
{
protected:
    // Rebuilds the key that AboutDialog::popup() uses, class name plus profile name; if the two
    // drift apart, the lookup misses the open window.
    static ToolWidget *openFor(ViewContext *context)
    {
        return ToolWidget::find(ToolWidgetKey(QStringLiteral("AboutDialog"), context->profile()->profileName()));
    }
};

TEST_F(AboutDialogTest, TextNamesVersionsBuildsProtocolAndSystem)
{
    // Must come before the dialog is built, because its label text is composed in the constructor.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.2.1"));
    AboutDialog dialog(context(QStringLiteral("alice")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Ombrix Messenger"));
    auto *label = dialog.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_EQ(label->text(), dialog.composeHtml());

    const QString html = dialog.composeHtml();
    // __DATE__ pads a one-digit day with a space, hence the blank in [ 123]. The dots of the
    // version are escaped so that they match only dots.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<p>Version: 5\\.2\\.1 [A-Z][a-z]{2} [ 123][0-9] [0-9]{4}</p>"))
                    .match(html)
                    .hasMatch())
        << html.toStdString();
    const QString libs = QLibraryInfo::isDebugBuild() ? QStringLiteral("Debug") : QStringLiteral("Release");
    // Either application build type is accepted, as the view may be compiled with other flags than
    // this test; the libraries' type is known from Qt and must match exactly.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<p>App Build: (Debug|Release) / Libs Build: %1</p>").arg(libs))
                    .match(html)
                    .hasMatch());
    // The dialog keeps its own copy of the protocol number. Comparing with the network code's
    // constant makes the test fail when only one of them is raised.
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Network Protocol Version: %1</p>")
                                  .arg(network_impl::NetworkImpl::ClientProtocolVersion)));
    EXPECT_TRUE(html.endsWith(dialog.composeSystemInfoHtml()));
}

TEST_F(AboutDialogTest, SystemInfoBlock)
{
    AboutDialog dialog(context(QStringLiteral("alice")));
    const QString html = dialog.composeSystemInfoHtml();
    const QByteArray bootId = QSysInfo::bootUniqueId();
    // The row for the boot id exists only where the system has one, so the expected start of the
    // block depends on the machine.
    if (bootId.isEmpty()) {
        EXPECT_TRUE(html.startsWith(QStringLiteral("<h4>System Info</h4><p>Build ABI: ")));
    } else {
        EXPECT_TRUE(html.startsWith(QStringLiteral("<h4>System Info</h4><p>Boot Unique Id: %1</p><p>Build ABI: ")
                                        .arg(QString::fromUtf8(bootId))));
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Build CPU: %1 / Current CPU: %2</p>")
                                  .arg(QSysInfo::buildCpuArchitecture(), QSysInfo::currentCpuArchitecture())));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Machine Host Name: %1</p>").arg(QSysInfo::machineHostName())));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>OS: %1 %2 %3</p>")
                                  .arg(QSysInfo::prettyProductName().toHtmlEscaped(), QSysInfo::kernelType(),
                                       QSysInfo::kernelVersion())));
    // Offscreen: 96 DPI at ratio 1, written as a plain 1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<p>DPI: Logical [0-9]+/[0-9]+, Physical [0-9]+/[0-9]+, Scale 1</p>$"))
                    .match(html)
                    .hasMatch())
        << html.toStdString();
}

TEST_F(AboutDialogTest, OneDialogPerProfile)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    ViewContext *bob = context(QStringLiteral("bob"));
    AboutDialog::popup(alice);
    ToolWidget *first = openFor(alice);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("About Ombrix Messenger"));
    AboutDialog::popup(alice);
    EXPECT_EQ(openFor(alice), first);
    int count = 0;
    // Counts the dialogs across the whole application, each match adding 1; this would reveal a
    // second dialog that the lookup by key does not return.
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<AboutDialog *>(widget) != nullptr;
    EXPECT_EQ(count, 1);

    AboutDialog::popup(bob);
    ASSERT_NE(openFor(bob), nullptr);
    EXPECT_NE(openFor(bob), first);
    // Both windows are closed by deletion, looked up anew by key, so that neither stays open after
    // the test.
    delete openFor(alice);
    delete openFor(bob);
}

} // namespace
