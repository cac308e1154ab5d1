/*
 * Checks that temporary homes nest: one made while another is live lies inside it, holds HOME
 * until it ends, and goes with the outer one even when its own destructor never ran.
 */
#include "testkit/TempHome.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

TEST(TempHomeTest, AHomeMadeUnderAnotherGoesInsideItAndLeavesWithIt)
{
    const QByteArray homeBefore = qgetenv("HOME");
    QString outerPath;
    {
        testkit::TempHome outer;
        ASSERT_TRUE(outer.isValid());
        outerPath = outer.path();
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), outer.configHome());
        {
            testkit::TempHome inner;
            ASSERT_TRUE(inner.isValid());
            EXPECT_TRUE(inner.path().startsWith(outerPath + QStringLiteral("/h-"))) << qPrintable(inner.path());
            EXPECT_EQ(qgetenv("HOME"), inner.path().toLocal8Bit());
            EXPECT_TRUE(QDir(inner.runtimeDir()).exists());
        }
        EXPECT_EQ(qgetenv("HOME"), outerPath.toLocal8Bit());

        // A process that ends without destructors (a death test, a child half) leaves its
        // home inside this one.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The threadsafe style runs the binary anew and repeats this test up to here, so outerPath
        // in the child is the child's own outer home. _exit skips the destructors of both.
        EXPECT_EXIT(
            {
                testkit::TempHome unreleased;
                _exit(unreleased.path().startsWith(outerPath) ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        // Without a leftover here, the removal check below would prove nothing about abandoned
        // homes.
        EXPECT_FALSE(QDir(outerPath).entryList({QStringLiteral("h-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
    }
    EXPECT_FALSE(QDir(outerPath).exists()) << "the outer home takes the child's with it";
    EXPECT_EQ(qgetenv("HOME"), homeBefore);
}
