/*
 * Builds the text of one frame by appending pieces to the caller's string. Numbers are formatted
 * in small local arrays instead of temporary strings, so memory is allocated only if the target
 * has to grow.
 */
#include "impl/StackFrameText.h"

#include <cstdint>

namespace execution_monitor_impl {

void StackFrameText::appendAddressText(QString &out, const void *address)
{
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    // Leading zeros are kept: 0x7f12 becomes "0x00007f12", and 0x100000000 becomes
    // "0x0000000100000000".
    const int digits = value <= 0xFFFFFFFFu ? 8 : 16;
    char text[2 + 16];
    text[0] = '0';
    text[1] = 'x';
    for (int i = 0; i < digits; ++i)
        text[2 + i] = "0123456789abcdef"[(value >> (4 * (digits - 1 - i))) & 0xF];
    out.append(QLatin1String(text, 2 + digits));
}

void StackFrameText::appendDisplayText(QString &out, const void *address, QStringView functionName,
                                       QStringView moduleName, QStringView sourceFileName,
                                       int sourceLineNumber)
{
    if (!moduleName.isEmpty()) {
        out.append(moduleName);
        out.append(QLatin1String(" - "));
    }
    if (!functionName.isEmpty()) {
        out.append(functionName);
    } else {
        appendAddressText(out, address);
        out.append(QLatin1String("()"));
    }
    if (!sourceFileName.isEmpty()) {
        out.append(QLatin1String(", line: "));
        char digits[12];
        int n = 0;
        // Widened first, because negating INT_MIN as an int would overflow.
        long long value = sourceLineNumber;
        const bool negative = value < 0;
        if (negative)
            value = -value;
        do {
            // Digits come out lowest first, 120 as '0', '2', '1', so the loop below writes them
            // backwards.
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        if (negative)
            out.append(QLatin1Char('-'));
        while (n > 0)
            out.append(QLatin1Char(digits[--n]));
    }
}

} // namespace execution_monitor_impl
