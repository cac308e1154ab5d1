#include "testkit/ConcurrentPrograms.h"

#include <gtest/gtest.h>

// Pool threads that used OpenSSL end after the wait for them returned, while the process
// exits. OpenSSL's exit handler must not free their state under them: under the leak
// sanitizer, that shows as a leak of their random generators in a good share of the runs.
TEST(OpenSslExitTest, PoolThreadsEndingAtExitLeaveNothingBehind)
{
    // A race: a few rounds of programs at once show it near certainly when OpenSSL frees
    // its state on exit.
    constexpr int Rounds = 3;
    constexpr int ProgramsAtOnce = 16;
    for (int round = 0; round < Rounds; ++round)
        ASSERT_NO_FATAL_FAILURE(
            testkit::expectCleanExitsOfProgramsAtOnce(QStringLiteral(OMBRIX_OPENSSL_EXIT_HELPER), ProgramsAtOnce));
}
