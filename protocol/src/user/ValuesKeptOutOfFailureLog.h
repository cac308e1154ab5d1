#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A field whose debug form stays as it is but whose value must not reach a failure log
// (user records with their password hashes, options with an API key): the failure log of
// its message then lists element types and lengths only.
template <typename Owner, typename Codec>
MessageField<Owner, Codec> valuesKeptOutOfFailureLog(MessageField<Owner, Codec> field)
{
    field.isSecret = true;
    return field;
}

// The failure log of a hand-written reader whose list may hold secrets: "Wrong args:"
// with the element types and lengths only, in the log context of class X.
template <typename X>
void logReadFailureWithoutValues(const ArgList &args)
{
    QMessageLogger(X::kSourceFile, X::kSourceLine, X::kReaderFunction, "default").critical()
        << "Wrong args:" << argTypesAndLengths(args);
}

} // namespace client_server_protocol
