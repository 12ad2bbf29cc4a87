// Receiving and dispatching bursts of small server messages in arrivals of 64 KiB: the
// client's receive path beside a straightforward rescan-the-queue receiver measured in the
// same run.
#include "net/ProtocolReader.h"
#include "net/ServerHandlers.h"
#include "support/Fakes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kv;

// Handlers that only count, so the measurement is the receive path itself.
class CountingHandlers : public ServerHandlers {
public:
    // Only the ping, vertex and server-text handlers add to it, one per kind in makeBurst; both
    // benchmarks compare it with iterations times the burst length and skip the run if fewer
    // messages arrived.
    long long count = 0;
    void relayPing(std::int32_t) override { ++count; }
    void receiveVertex(std::int16_t, float, float) override { ++count; }
    void receiveNewPlayer(std::int16_t, std::int16_t, const QString&, float, float, bool,
                          std::int16_t) override {}
    void receiveDisconnect(std::int16_t) override {}
    void addKillerTail(std::int16_t, std::int16_t, float, float) override {}
    void receiveRoundOver(const QString&) override {}
    void relayLatencyReport(std::int32_t) override {}
    void receiveDirection(std::int16_t, float, float) override {}
    void receiveLoginAccepted(std::int16_t, std::int16_t, const QString&, float, float) override {}
    void receiveChat(std::int16_t, const QString&) override {}
    void receiveServerText(const QString&) override { ++count; }
    void receiveFunds(std::int16_t, double) override {}
    void confirmPurchase(std::int16_t, std::int16_t, double) override {}
    void confirmSale(std::int16_t, std::int16_t, double) override {}
    void receiveRespawn(std::int16_t) override {}
    void receiveAliveStatus(std::int16_t, std::int16_t) override {}
    void receiveActivatePowerup(std::int16_t, std::int16_t) override {}
    void receiveUnactivatePowerup(std::int16_t, std::int16_t) override {}
    void addNetParticle(const QString&, std::int16_t, float, float, float, float) override {}
    void moveNetParticle(const QString&, float, float) override {}
    void removeNetParticle(const QString&) override {}
};

// Slices are cut at fixed byte offsets, not at message ends, so a message can straddle two
// arrivals and a receiver must carry its partial bytes into the next call.
constexpr qsizetype kArrival = 64 * 1024;

// A burst of `count` small messages: pings, positions and short server texts in turn.
QByteArray makeBurst(long long count) {
    // The literals are split so that a hex escape cannot absorb the digit after it. The kinds are
    // 9, 21 and 8 bytes long.
    const QByteArray kinds[] = {
        QByteArray("\x80\x84"
                   "123456\x81"),
        QByteArray("\x80\x86"
                   "7\x82"
                   "51234.5\x82"
                   "48765.25\x81"),
        QByteArray("\x80\xa2hello\x81"),
    };
    QByteArray burst;
    // The three kinds average 38 / 3, about 12.7 bytes, so 16 per message reserves enough for the
    // whole burst without regrowth.
    burst.reserve(count * 16);
    for (long long i = 0; i < count; ++i)
        burst.append(kinds[i % 3]);
    return burst;
}

// The receiver as first written: every byte appended one by one, every complete message
// found by scanning the queue from its first entry again after each dispatch, and the queue
// rebuilt at every removal.
class RescanReceiver {
public:
    explicit RescanReceiver(ProtocolReader& dispatcher) : dispatcher_(dispatcher) {
        // Entry 0 is an empty head that is never dispatched: processMessages starts at index 1 and
        // removeMessage rebuilds the queue with a fresh empty head.
        rxMessages_.emplace_back();
    }

    // open_ and rxPartial_ persist across calls, so a message cut by an arrival boundary is
    // finished by the next call. Bytes outside an open message are dropped. An entry stays empty
    // until its end byte arrives, so processMessages skips it.
    void receiveData(const QByteArray& data) {
        for (const char byte : data) {
            if (byte == '\x80') {
                rxMessages_.emplace_back();
                rxPartial_.clear();
                open_ = true;
            } else if (byte == '\x81' && open_) {
                rxPartial_.append(byte);
                rxMessages_.back() = rxPartial_;
                open_ = false;
            } else if (open_) {
                rxPartial_.append(byte);
            }
        }
        processMessages();
    }

private:
    // Each dispatch is followed by a full queue rebuild and a restart from the head. An arrival of
    // 65536 bytes holds about 65536 / 38 * 3, roughly 5,170 messages, so its cost grows with the
    // square of that count.
    void processMessages() {
        std::size_t i = 0;
        while (i + 1 < rxMessages_.size()) {
            ++i;
            const QByteArray& entry = rxMessages_[i];
            if (entry.isEmpty() || entry.back() != '\x81')
                continue;
            // Drops the trailing end byte that receiveData stored with the message.
            const QByteArray message = entry.left(entry.size() - 1);
            dispatcher_.dispatch(message);
            removeMessage(i);
            // The next ++i brings it back to 1, the first real entry.
            i = 0;
        }
    }
    // Copies every entry but index into a new vector, so each removal costs time linear in the
    // queue length.
    void removeMessage(std::size_t index) {
        std::vector<QByteArray> rest;
        rest.reserve(rxMessages_.size());
        rest.emplace_back();
        for (std::size_t j = 1; j < rxMessages_.size(); ++j)
            if (j != index)
                rest.push_back(rxMessages_[j]);
        rxMessages_.swap(rest);
    }

    ProtocolReader& dispatcher_;
    std::vector<QByteArray> rxMessages_;
    QByteArray rxPartial_;
    bool open_ = false;
};

// The burst is built once outside the timed loop, but each slice made by mid is copied inside it,
// for both receivers alike.
template <typename Receive> void runBurst(benchmark::State& state, Receive&& receive) {
    const QByteArray burst = makeBurst(state.range(0));
    for (auto _ : state) {
        for (qsizetype at = 0; at < burst.size(); at += kArrival)
            receive(burst.mid(at, kArrival));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_Receive(benchmark::State& state) {
    CountingHandlers handlers;
    kv::test::RecordingMessageBox box;
    kv::test::RecordingSound sound;
    ProtocolReader reader(handlers, box, sound);
    runBurst(state, [&](const QByteArray& arrival) { reader.receiveData(arrival); });
    if (handlers.count != state.iterations() * state.range(0))
        state.SkipWithError("messages were lost");
}
BENCHMARK(BM_Receive)
    ->Arg(250'000)
    ->Arg(500'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReceiveRescanQueue(benchmark::State& state) {
    CountingHandlers handlers;
    kv::test::RecordingMessageBox box;
    kv::test::RecordingSound sound;
    ProtocolReader dispatcher(handlers, box, sound);
    // The reader serves here only to dispatch complete messages; its own receive path is not used.
    RescanReceiver naive(dispatcher);
    runBurst(state, [&](const QByteArray& arrival) { naive.receiveData(arrival); });
    if (handlers.count != state.iterations() * state.range(0))
        state.SkipWithError("messages were lost");
}
// Smaller bursts: each removal copies the whole queue of an arrival.
BENCHMARK(BM_ReceiveRescanQueue)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
