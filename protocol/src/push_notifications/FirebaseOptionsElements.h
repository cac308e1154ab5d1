/*
 * Turns FirebaseOptions into three String elements and back, for the Firebase messages that name
 * this struct in their field lists.
 */
#pragma once

#include "FirebaseOptions.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol::wire {

// FirebaseOptions as three String elements: project id, application id, API key.
struct FirebaseOptionsElements
{
    using Type = FirebaseOptions;

    static void write(::ArgList &args, const Type &options)
    {
        args.appendString(options.projectId());
        args.appendString(options.applicationId());
        args.appendString(options.apiKey());
    }

    static bool read(::ArgReader &reader, Type *options)
    {
        // Same order as in write. The three share one type, so a swap would raise no type error
        // and would just mix up the values.
        const QString projectId = reader.nextString();
        const QString applicationId = reader.nextString();
        const QString apiKey = reader.nextString();
        // Checked before the assignment, so a failed read leaves *options as it was.
        if (reader.hasError())
            return false;
        *options = FirebaseOptions(projectId, applicationId, apiKey);
        return true;
    }
};

} // namespace client_server_protocol::wire
