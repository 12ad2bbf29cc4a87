// The server list's reply under arbitrary bytes in arbitrary arrivals: collecting up to the end
// marker (chunked bodies included) within the size limit, then reading the records.
//
// Input: arrivals as fuzz/Arrivals.h cuts them.
#include "Arrivals.h"
#include "finder/HostList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::HostListReply reply;
    kv::fuzz::forEachArrival(data, size, [&](QByteArrayView piece) { reply.append(piece); });
    if (reply.text().size() > kv::HostListReply::kMaxBytes)
        std::abort();
    const auto hosts = kv::parseHostList(reply.text());
    if (hosts && hosts->size() > kv::kMaxHosts)
        std::abort();
    // The whole stream read at once as a list, status and header lines or not.
    (void)kv::parseHostList(kv::fuzz::arrivalStream(data, size));
    return 0;
}
