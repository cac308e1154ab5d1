/*
 * Tests the parts that requests and responses share: the byte form and the reading of
 * ResponseError, the null state and base texts, the request id counter and the session id hash.
 * The error tests matter most to the protocol, since an empty byte array stands for success and
 * the readers must keep apart "no error" and "an error that cannot be read". The counter is
 * process-wide state, so its tests compare ids with each other and expect a fixed first value just
 * when a single test runs.
 */
#include "TestSupport.h"

#include "core/ResponseError.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <algorithm>
#include <thread>
#include <vector>

using namespace client_server_protocol;
using protocol_test::hex;

TEST(ResponseErrorTest, ByteForm)
{
    // An Int8 element (02) with the code 1, then a String element (1A) with a little-endian length
    // of 1 and the letter x.
    EXPECT_EQ(ResponseError(QStringLiteral("x")).toByteArray(), hex("02 01 1A 01 00 00 00 78"));
    // Built from a text alone, the error has the code 1 even when that text is null.
    const ResponseError emptyText{QString()};
    EXPECT_EQ(emptyText.errorCode(), 1);
    EXPECT_TRUE(emptyText.hasError());
    EXPECT_EQ(emptyText.toByteArray(), hex("02 01 1A 00 00 00 00"));
    // The code decides: with code 0 nothing is written, and the text is lost.
    EXPECT_EQ(ResponseError(0, QStringLiteral("ignored")).toByteArray(), QByteArray());
    // -1 is the byte FF. The length counts UTF-8 bytes and not characters, so the single letter
    // gives 2.
    EXPECT_EQ(ResponseError(-1, QStringLiteral("ü")).toByteArray(), hex("02 FF 1A 02 00 00 00 C3 BC"));
}

TEST(ResponseErrorTest, ReadsBack)
{
    testkit::LogCapture log;
    const ResponseError minusOne = ResponseError::fromByteArray(hex("02 FF 1A 02 00 00 00 C3 BC"));
    EXPECT_EQ(minusOne.errorCode(), -1);
    EXPECT_EQ(minusOne.errorText(), QStringLiteral("ü"));
    EXPECT_TRUE(minusOne.hasError());
    EXPECT_EQ(ResponseError::fromByteArray(QByteArray()), ResponseError());
    // Code 0 from the wire is no error, whatever its text.
    EXPECT_EQ(ResponseError::fromByteArray(hex("02 00 1A 01 00 00 00 78")), ResponseError());
    // Elements after the second are ignored.
    EXPECT_EQ(ResponseError::fromByteArray(hex("02 03 1A 01 00 00 00 78 01 01")), ResponseError(3, "x"));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(ResponseErrorTest, UndecodableBytesLogAndGiveNoError)
{
    testkit::LogCapture log;
    // Starts as true, so the first check shows that a failure really writes false.
    bool ok = true;
    // The string declares five bytes but one follows, so the list as a whole cannot be decoded.
    EXPECT_EQ(ResponseError::fromByteArray(hex("02 01 1A 05 00 00 00 78"), &ok), ResponseError());
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Invalid serializedResponseError"});

    log.clear();
    // A valid list this time, but it starts with the text where the code should be. That failure
    // has a log line of its own.
    EXPECT_EQ(ResponseError::fromByteArray(hex("1A 01 00 00 00 78"), &ok), ResponseError());
    EXPECT_FALSE(ok);
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith("Wrong args; it= \""));

    // A response's damaged error element is an error, not success.
    log.clear();
    // The same bytes gave "no error" through fromByteArray. Here they become code 1 with a text,
    // so a caller does not mistake a damaged reply for success.
    const ResponseError damaged = ResponseError::fromResponseElement(hex("1A 01 00 00 00 78"));
    EXPECT_TRUE(damaged.hasError());
    EXPECT_EQ(damaged.errorCode(), 1);
    EXPECT_FALSE(damaged.errorText().isEmpty());
    EXPECT_FALSE(ResponseError::fromResponseElement(QByteArray()).hasError());
}

TEST(ResponseErrorTest, DebugText)
{
    EXPECT_EQ(ResponseError().toString(), "ResponseError[m_errorCode=0, m_errorText=]");
    EXPECT_EQ(ResponseError(-3, "no").toString(), "ResponseError[m_errorCode=-3, m_errorText=no]");
}

TEST(RequestResponseTest, NullAndDebugTexts)
{
    const SendNudgeRequest nullRequest;
    EXPECT_TRUE(nullRequest.isNull());
    EXPECT_TRUE(nullRequest.isRequest());
    EXPECT_FALSE(nullRequest.isResponse());
    EXPECT_EQ(nullRequest.requestId(), 0);
    // The qualified call bypasses the override in SendNudgeRequest and gives the text of the base
    // class.
    EXPECT_EQ(nullRequest.Request::toString(), "Request[Null]");
    EXPECT_EQ(SendNudgeRequest(5, 1, {}).Request::toString(), "Request[m_requestId=5]");

    const SendNudgeResponse nullResponse;
    EXPECT_TRUE(nullResponse.isNull());
    EXPECT_TRUE(nullResponse.isResponse());
    EXPECT_FALSE(nullResponse.isRequest());
    EXPECT_EQ(nullResponse.Response::toString(), "Response[Null]");
    EXPECT_EQ(SendNudgeResponse(5, ResponseError()).Response::toString(),
              "Response[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=]]");
}

TEST(RequestResponseTest, ResponseArgumentsCarryTheError)
{
    // The id 7 as Int32, then a byte array (18) of length 8 that holds the form checked in
    // ByteForm.
    EXPECT_EQ(SendNudgeResponse(7, ResponseError("x")).toArgs().data(),
              hex("06 07 00 00 00 18 08 00 00 00 02 01 1A 01 00 00 00 78"));
    // Without an error the second element stays, with the length 0.
    EXPECT_EQ(SendNudgeResponse(7, ResponseError()).toArgs().data(), hex("06 07 00 00 00 18 00 00 00 00"));
}

TEST(RequestIdTest, CountsUpFromOne)
{
    const int first = Request::nextRequestId();
    const int second = Request::nextRequestId();
    // Holds as long as no other thread draws an id between the two calls.
    EXPECT_EQ(second, first + 1);
    // ctest runs every test in a process of its own, where this is the first call.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_EQ(first, 1);
    }
}

TEST(RequestIdTest, DistinctUnderManyThreads)
{
    constexpr int threadCount = 8;
    constexpr int perThread = 20000;
    std::vector<std::vector<int>> ids(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it. Each thread fills its own
        // inner vector, and the outer one is not resized, so no lock is needed.
        threads.emplace_back([&ids, t] {
            ids[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i)
                ids[t].push_back(Request::nextRequestId());
        });
    }
    // The lists may be read only after all threads have ended.
    for (auto &thread : threads)
        thread.join();
    std::vector<int> all;
    for (const auto &list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // In a sorted list equal ids lie side by side, so finding no equal neighbours means that there
    // is no duplicate.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // The 160000 ids are distinct, so a span of 159999 from first to last also proves that none
    // was skipped.
    EXPECT_EQ(all.back() - all.front(), threadCount * perThread - 1);
}

TEST(UserSessionIdHashTest, FirstSixteenBytesOfSha1)
{
    const QByteArray id("session-id");
    // SHA-1 gives 20 bytes, of which the last four are dropped.
    EXPECT_EQ(NetworkMessage::userSessionIdHash(id), QCryptographicHash::hash(id, QCryptographicHash::Sha1).left(16));
    EXPECT_EQ(NetworkMessage::userSessionIdHash(QByteArray()).size(), 16);
    // An empty id is hashed like any other and gives the start of the well-known SHA-1 of no
    // input, not an empty result.
    EXPECT_EQ(NetworkMessage::userSessionIdHash(QByteArray()), hex("da39a3ee5e6b4b0d3255bfef95601890"));
}
