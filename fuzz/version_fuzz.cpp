// The version file's reply under arbitrary bytes: the version read from it holds only digits
// and points and never more characters than the reply.
#include "finder/UpdateCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> version = kv::versionFromReply(reply);
    if (!version)
        return 0;
    if (version->size() > reply.size())
        std::abort();
    for (const QChar c : *version) {
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            std::abort();
    }
    return 0;
}
