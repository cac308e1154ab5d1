#pragma once

namespace client_server_protocol {

// A record field whose record holds a password or key: the record's own debug text
// masks it, and a failed read logs element types and lengths instead of the record's
// bytes.
template <typename Field>
Field holdingSecret(Field field)
{
    field.isSecret = true;
    return field;
}

} // namespace client_server_protocol
