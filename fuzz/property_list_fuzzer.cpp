// Random bytes to the property-list reader: it must come back, with or without a
// dictionary, and never crash, overflow its stack or read out of bounds.
#include "base/property_list.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy, as a file read would give: the reader may rely on QByteArray's own guarantees.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PropertyList::dictionaryFromBytes(bytes);
    return 0;
}
