// The server list's reply under arbitrary bytes in arbitrary arrivals: collecting up to the end
// marker (chunked bodies included) within the size limit, then reading the records.
//
// Input: byte 0 picks how many of the following bytes are arrival sizes (1 to 8); they are used
// in turn to cut the rest of the input into arrivals of 1 to 4081 bytes.
#include "finder/HostList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t numSizes = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
    const std::uint8_t* sizes = data + 1;
    const char* stream = reinterpret_cast<const char*>(data + 1 + numSizes);
    const std::size_t length = size - 1 - numSizes;

    kv::HostListReply reply;
    std::size_t at = 0;
    for (std::size_t i = 0; at < length; ++i) {
        const std::size_t want = 1 + static_cast<std::size_t>(sizes[i % numSizes]) * 16;
        const std::size_t piece = std::min(length - at, want);
        reply.append(QByteArrayView(stream + at, static_cast<qsizetype>(piece)));
        at += piece;
    }
    if (reply.text().size() > kv::HostListReply::kMaxBytes)
        std::abort();
    const auto hosts = kv::parseHostList(reply.text());
    if (hosts && hosts->size() > kv::kMaxHosts)
        std::abort();
    // The whole input read at once as a list, status and header lines or not.
    kv::parseHostList(QByteArrayView(stream, static_cast<qsizetype>(length)));
    return 0;
}
