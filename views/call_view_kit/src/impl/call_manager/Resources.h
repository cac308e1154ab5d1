#pragma once

#include <QString>

namespace call_view_kit_impl {

// The module's sounds under ":/call_view_kit_impl/" (tools/make_call_sounds.py).
class Resources
{
public:
    static const Resources &global();

    // PCM, 16 bits, mono, 22,050 Hz, 1.5 s.
    QString m_outgoingDialingSoundFileName;
    // PCM, 16 bits, mono, 11,025 Hz, about 2.3 s.
    QString m_incomingDialingSoundFileName;

private:
    Resources();
};

} // namespace call_view_kit_impl
