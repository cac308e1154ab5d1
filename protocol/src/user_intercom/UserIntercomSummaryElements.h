#pragma once

#include "UserIntercomSummary.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QList>
#include <QStringList>

namespace client_server_protocol {

// The summaries of a response in their order; debug form "{summary, summary}".
class UserIntercomSummaryList : public QList<UserIntercomSummary>
{
public:
    UserIntercomSummaryList() = default;
    UserIntercomSummaryList(const QList<UserIntercomSummary> &summaries) : QList<UserIntercomSummary>(summaries) {}

    QString toString() const
    {
        QStringList texts;
        for (const UserIntercomSummary &summary : *this)
            texts.append(summary.toString());
        return QStringLiteral("{") + texts.join(QStringLiteral(", ")) + QStringLiteral("}");
    }
};

} // namespace client_server_protocol

namespace client_server_protocol::wire {

// One summary as five elements: Int64 user id, then the four room id sets as Int64List
// (receive audio, stream audio, receive camera, stream camera). The null flag does not
// travel: a read summary is never null.
struct UserIntercomSummaryElements
{
    using Type = UserIntercomSummary;

    static void write(::ArgList &args, const Type &summary)
    {
        args.appendInt64(summary.userId());
        args.appendInt64List(summary.roomIdsToReceiveAudioFrom());
        args.appendInt64List(summary.roomIdsToStreamAudioTo());
        args.appendInt64List(summary.roomIdsToReceiveCameraFrom());
        args.appendInt64List(summary.roomIdsToStreamCameraTo());
    }

    static bool read(::ArgReader &reader, Type *summary)
    {
        const qint64 userId = reader.nextInt64();
        const QList<long long> receiveAudio = reader.nextInt64List();
        const QList<long long> streamAudio = reader.nextInt64List();
        const QList<long long> receiveCamera = reader.nextInt64List();
        const QList<long long> streamCamera = reader.nextInt64List();
        if (reader.hasError())
            return false;
        *summary = UserIntercomSummary(userId, FlatSet<long long>(receiveAudio), FlatSet<long long>(streamAudio),
                                       FlatSet<long long>(receiveCamera), FlatSet<long long>(streamCamera));
        return true;
    }
};

// A list of summaries written flat, five elements each, up to the end of the list; a
// last group of fewer than five elements fails the read.
struct UserIntercomSummaryGroups
{
    using Type = UserIntercomSummaryList;

    static void write(::ArgList &args, const Type &summaries)
    {
        for (const UserIntercomSummary &summary : summaries)
            UserIntercomSummaryElements::write(args, summary);
    }

    static bool read(::ArgReader &reader, Type *summaries)
    {
        Type result;
        while (reader.hasNext()) {
            UserIntercomSummary summary;
            if (!UserIntercomSummaryElements::read(reader, &summary))
                return false;
            result.append(summary);
        }
        if (reader.hasError())
            return false;
        *summaries = result;
        return true;
    }
};

} // namespace client_server_protocol::wire
