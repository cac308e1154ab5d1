#include "ScreenSharingWizard.h"
#include "impl/ScreenSharingWizardImpl.h"

#include "widgets/button/MButton.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>


namespace {

using screen_sharing_wizard_impl::ScreenSharingWizardImpl;

ScreenSharingWizardResult resultOf(const QSignalSpy &spy)
{
    return spy.at(0).at(0).value<ScreenSharingWizardResult>();
}

TEST(ScreenSharingWizardTest, FinishesExactlyOnceWhateverEndsIt)
{
    enum class End { Share, Cancel, Close, Destroy };
    struct Case
    {
        const char *name;
        End end;
        bool isNull;
    };
    const Case cases[] = {{"share", End::Share, false},
                          {"cancel", End::Cancel, true},
                          {"close", End::Close, true},
                          {"destroy", End::Destroy, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ScreenSharingWizardImpl> wizard = new ScreenSharingWizardImpl(1, nullptr, nullptr);
        QSignalSpy finished(wizard.data(), &ScreenSharingWizard::finished);
        wizard->show();
        switch (c.end) {
        case End::Share:
            wizard->shareButton()->click();
            break;
        case End::Cancel:
            wizard->cancelButton()->click();
            break;
        case End::Close:
            wizard->close();
            break;
        case End::Destroy:
            delete wizard.data();
            break;
        }
        if (wizard) {
            // Whatever follows is not a second end.
            wizard->close();
            wizard->cancelButton()->click();
        }
        // A button takes the wizard (and so its panel) away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wizard.isNull());
        ASSERT_EQ(finished.count(), 1);
        const ScreenSharingWizardResult result = resultOf(finished);
        EXPECT_EQ(result.isNull(), c.isNull);
        if (!c.isNull) {
            EXPECT_EQ(result.captureTarget().type(), ScreenCaptureTarget::Screen);
            EXPECT_EQ(result.captureTarget().screen(), QGuiApplication::primaryScreen());
            EXPECT_EQ(result.pictureQuality(), ScreenSharingPictureQuality::Medium);
            EXPECT_TRUE(result.userIdsWithRemoteControl().isEmpty());
        }
    }
}

} // namespace
