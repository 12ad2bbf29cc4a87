#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

// One published game server.
struct GameHost {
    QString ipAddr;
    std::int16_t port = 0;
    bool passworded = false;
    QString notes;
    std::int16_t playerCount = 0;
    std::int16_t maxPlayers = 0;

    bool operator==(const GameHost&) const = default;
};

// The most records one list may hold; a list with more is refused whole.
inline constexpr std::size_t kMaxHosts = 500;

// Reads the records "[" ip "|" port "|" pass "|" notes "|" players "|" maxPlayers "]" out of a
// reply. Text outside the brackets (status and header lines, blanks or markup between records,
// the end marker) is skipped; carriage returns and line feeds are dropped everywhere. A "["
// always starts a new record with empty fields, so a "[" inside a record leaves the broken one
// with the fields it had. Missing fields stay empty or 0, fields past the sixth are ignored;
// port, players and maximum are the leading number of their field rounded half to even, 0
// when it is not within -32768..32767; the pass field marks a protected server when it is a
// number equal to 1. Nothing when the reply holds more than kMaxHosts records.
std::optional<std::vector<GameHost>> parseHostList(QByteArrayView text);

// Takes the body of a reply sent with chunked transfer encoding apart from its chunk-size
// lines, one arrival at a time.
class ChunkedDecoder {
public:
    // Appends the chunk data found in `bytes` to `out`. False once the body is malformed (a
    // size line without a hexadecimal size, a chunk larger than a whole list may be, or a chunk
    // not followed by its line end); nothing more is decoded after that.
    bool decode(QByteArrayView bytes, QByteArray& out);
    // The last chunk and its trailer have been read.
    bool finished() const { return step_ == Step::Done; }

private:
    enum class Step { Size, Extension, Data, DataEnd, Trailer, Done, Broken };
    Step step_ = Step::Size;
    qint64 size_ = 0;
    int digits_ = 0;
    int lineLength_ = 0;
};

// Collects the reply to the list request as it arrives, up to its end marker "-END-".
class HostListReply {
public:
    // The most bytes a reply may take before the marker.
    static constexpr qsizetype kMaxBytes = 1 << 20;

    enum class Progress {
        Collecting, // no marker yet
        Complete,   // the marker has arrived: text() is ready for parseHostList
        Refused,    // too long or a malformed chunked body: nothing of it may be used
    };

    void clear() { *this = HostListReply(); }
    // Takes the next arrival. The marker is looked for only in the text it adds (and the four
    // characters before, where a marker split over two arrivals begins).
    Progress append(QByteArrayView bytes);
    Progress progress() const { return progress_; }

    // The reply so far: its status and header lines as received, then its body, taken out of
    // its chunks when it was sent chunked.
    const QByteArray& text() const { return text_; }
    // Every byte received so far, chunk-size lines included.
    qsizetype received() const { return received_; }

private:
    QByteArray text_;
    qsizetype received_ = 0;
    qsizetype scanned_ = 0; // text before this has been searched for the marker
    qsizetype headEnd_ = -1;
    bool chunked_ = false;
    ChunkedDecoder chunks_;
    Progress progress_ = Progress::Collecting;
};

} // namespace kv
