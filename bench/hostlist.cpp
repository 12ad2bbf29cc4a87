// The server list's reply: collecting a list of the largest size in small arrivals (the end
// marker is looked for only in what each arrival adds), plain and chunked, then reading it.
#include "finder/HostList.h"
#include "support/HttpFixture.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray largestBody() {
    QByteArray body;
    // Taking i modulo 250 keeps the last address octet between 0 and 249 while one line is written
    // for each of the kMaxHosts entries.
    for (std::size_t i = 0; i < kv::kMaxHosts; ++i)
        body += "[10.0.0." + QByteArray::number(static_cast<int>(i % 250)) +
                "|2010|0|A game server with a long description|3|16]\r\n";
    // Space padding brings the body to 4096 bytes below kMaxBytes, so the list is near the largest
    // size before the end marker is added.
    body += QByteArray(kv::HostListReply::kMaxBytes - body.size() - 4096, ' ');
    return body + "-END-";
}

void collect(benchmark::State& state, const QByteArray& reply) {
    const qsizetype arrival = state.range(0);
    for (auto _ : state) {
        kv::HostListReply r;
        // The reply is fed in arrival-sized slices, and the last one is shorter: 10000 bytes at
        // 1460 gives six full slices and one of 1240.
        for (qsizetype at = 0; at < reply.size(); at += arrival)
            r.append(QByteArrayView(reply).sliced(at, std::min(arrival, reply.size() - at)));
        // Completion is checked only after every slice has been appended, and a failure ends the
        // whole benchmark with an error.
        if (r.progress() != kv::HostListReply::Progress::Complete) {
            state.SkipWithError("the reply was not collected whole");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}

void BM_CollectPlainList(benchmark::State& state) {
    // Being static, the reply is built once and kept out of the timed loop.
    static const QByteArray reply = kv::test::httpReply(largestBody());
    collect(state, reply);
}
BENCHMARK(BM_CollectPlainList)->Arg(1460)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_CollectChunkedList(benchmark::State& state) {
    static const QByteArray reply = kv::test::chunkedHttpReply(largestBody(), 4000);
    collect(state, reply);
}
BENCHMARK(BM_CollectChunkedList)->Arg(1460)->Unit(benchmark::kMillisecond);

void BM_ParseLargestList(benchmark::State& state) {
    static const QByteArray text = kv::test::httpReply(largestBody());
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::parseHostList(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseLargestList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
