#pragma once

// Cuts a fuzz input into arrivals of varying sizes, as a socket might deliver it.
//
// Byte 0 picks how many of the following bytes are arrival sizes (1 to 8); they are used in
// turn to cut the rest of the input into arrivals of 1 to 4081 bytes.

#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kv::fuzz {

// The input after its size bytes: the stream that the arrivals cut.
inline QByteArrayView arrivalStream(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return {};
    const std::size_t numSizes = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
    return QByteArrayView(reinterpret_cast<const char*>(data + 1 + numSizes),
                          static_cast<qsizetype>(size - 1 - numSizes));
}

// Calls `take` with each arrival of the stream in turn; nothing for inputs under two bytes.
template <class Take> void forEachArrival(const std::uint8_t* data, std::size_t size, Take take) {
    const QByteArrayView stream = arrivalStream(data, size);
    if (stream.isEmpty())
        return;
    const std::size_t numSizes = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
    const std::uint8_t* sizes = data + 1;
    qsizetype at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        const qsizetype want = 1 + static_cast<qsizetype>(sizes[i % numSizes]) * 16;
        const qsizetype piece = std::min(stream.size() - at, want);
        take(stream.sliced(at, piece));
        at += piece;
    }
}

} // namespace kv::fuzz
