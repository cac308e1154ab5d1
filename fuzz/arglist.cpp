// ArgList, ArgReader and ArgMap over arbitrary bytes: decoding must refuse or accept
// without faults, and everything accepted must read back with the getter of its type.
#include "serialization/ArgMap.h"
#include "serialization/ArgReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting makes the fuzzer record the input as a crash, and unlike assert it also works when
// NDEBUG is defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// OMBRIX_ARG_TYPES expands to one case per type in the table, so a type added there is covered
// without a change here. A type outside the table aborts.
void readEveryElement(const ArgList &list)
{
    for (qint64 i = 0; i < list.size(); ++i) {
        switch (list.argTypeAt(i).value()) {
#define OMBRIX_FUZZ_READ(Suffix, Type, ReaderName)                                                \
    case ArgType::Suffix: {                                                                       \
        Type value{};                                                                             \
        check(list.get##Suffix(i, &value));                                                       \
        break;                                                                                    \
    }
            OMBRIX_ARG_TYPES(OMBRIX_FUZZ_READ)
#undef OMBRIX_FUZZ_READ
        default:
            check(false);
        }
    }
}

// Uses up the reader, choosing each call by the type announced for the next element. No such
// matching read may set the error state.
void readWithReader(ArgReader &reader)
{
    while (reader.hasNext()) {
        switch (reader.argTypeOfNext().value()) {
#define OMBRIX_FUZZ_NEXT(Suffix, Type, ReaderName)                                                \
    case ArgType::Suffix:                                                                         \
        reader.next##Suffix();                                                                    \
        break;
            OMBRIX_ARG_TYPES(OMBRIX_FUZZ_NEXT)
#undef OMBRIX_FUZZ_NEXT
        default:
            check(false);
        }
        check(!reader.hasError());
    }
    // Reading past the end is an error, not a fault.
    reader.nextRect();
    check(reader.hasError());
    (void)reader.toString();
}

// The results are ignored on purpose: most getters do not match the type stored under the key, and
// they only have to return without a fault.
void readEveryValue(const ArgMap &map, const QList<short> &keys)
{
    for (const short key : keys) {
#define OMBRIX_FUZZ_MAP_GET(Suffix, Type, ReaderName)                                             \
    {                                                                                             \
        Type value{};                                                                             \
        map.get##Suffix(key, &value);                                                             \
    }
        OMBRIX_ARG_TYPES(OMBRIX_FUZZ_MAP_GET)
#undef OMBRIX_FUZZ_MAP_GET
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    ArgList list;
    const bool decoded = ArgList::fromByteArray(bytes, &list);
    if (decoded) {
        // The list must give back exactly the bytes it accepted.
        check(list.data() == bytes);
        readEveryElement(list);
        (void)list.toString();

        ArgReader reader(list);
        readWithReader(reader);

        // Removal keeps the rest a valid encoding.
        if (list.size() > 0) {
            // Works on a copy because the map part below still reads its keys from the full list.
            ArgList shorter = list;
            // The remainder is always a valid index and depends only on the input, so a crash can
            // be repeated: 10 bytes with 4 elements removes index 2.
            check(shorter.removeAt(qint64(size) % list.size()));
            ArgList reparsed;
            check(ArgList::fromByteArray(shorter.data(), &reparsed));
            check(reparsed.size() == list.size() - 1);
        }
    }

    ArgReader fromBytes(bytes);
    // The reader built from raw bytes must agree with ArgList on what is valid. After a failed
    // decode its hasNext() has to be false, or the error check inside the loop would abort.
    check(fromBytes.hasError() == !decoded);
    readWithReader(fromBytes);

    ArgMap map;
    if (ArgMap::fromByteArray(bytes, &map)) {
        QList<short> keys;
        // An encoded map alternates keys and values, so the keys are the Int16 elements at
        // positions 0, 2, 4 and so on.
        for (qint64 i = 0; i < list.size(); i += 2) {
            short key = 0;
            check(list.getInt16(i, &key));
            keys.append(key);
        }
        readEveryValue(map, keys);
        (void)map.toString();
        ArgMap again;
        check(ArgMap::fromByteArray(map.toByteArray(), &again));
        // Compares the maps and not their bytes, so the rewritten form may differ from the input.
        check(again == map);
    }
    return 0;
}
