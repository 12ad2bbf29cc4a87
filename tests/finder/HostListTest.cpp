/*
 * Tests parseHostList and the HostListReply collector. parseHostList reads bracketed records of
 * pipe-separated fields (address, port, pass flag, notes, players, maximum) out of raw reply text.
 * It returns an empty optional for a list over kMaxHosts. HostListReply takes the reply as it
 * arrives, removes chunked transfer coding, and reports Complete once the end marker is whole. It
 * reports Refused for a broken chunked body or a reply past kMaxBytes, and stays Refused. The
 * cases are built by hand or with the HttpFixture reply helpers.
 */
#include "finder/HostList.h"
#include "support/HttpFixture.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Builds an expected record, narrowing port and counts to the 16-bit fields GameHost holds.
GameHost host(const char* ip, int port, bool pass, const char* notes, int players, int max) {
    return GameHost{QString::fromUtf8(ip),
                    static_cast<std::int16_t>(port),
                    pass,
                    QString::fromUtf8(notes),
                    static_cast<std::int16_t>(players),
                    static_cast<std::int16_t>(max)};
}

// The cases show the parser's rules: missing fields default to empty or 0, extra fields are
// dropped, and a [ opens a new record even inside one. Numbers round half to even (2010.5 gives
// 2010, 3.5 gives 4). A number outside the 16-bit range, a word or an empty field gives 0. No end
// marker is needed.
TEST(HostList, ReadsTheRecordsOfEveryReplyShape) {
    const struct {
        const char* name;
        QByteArray text;
        std::vector<GameHost> hosts;
    } cases[] = {
        {"records on lines of their own after the header lines",
         "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n[10.0.0.1|2010|0|Fun|3|8]\r\n"
         "[games.example|2011|1|Pw only|0|16]\r\n-END-",
         {host("10.0.0.1", 2010, false, "Fun", 3, 8),
          host("games.example", 2011, true, "Pw only", 0, 16)}},
        {"a blank and markup between records stay out of the next address",
         "[a|1|0|n|1|2] [b|2|0|m|1|2]<br>[c|3|0|o|1|2]-END-",
         {host("a", 1, false, "n", 1, 2), host("b", 2, false, "m", 1, 2),
          host("c", 3, false, "o", 1, 2)}},
        {"text after a record's end does not overwrite its fields",
         "[a|5|0|n|1|2]x|9|7[b|6|0|m|1|2]-END-",
         {host("a", 5, false, "n", 1, 2), host("b", 6, false, "m", 1, 2)}},
        {"no record at all", "HTTP/1.1 200 OK\r\n\r\nnothing here -END-", {}},
        {"fewer than six fields", "[a|5]-END-", {host("a", 5, false, "", 0, 0)}},
        {"more than six fields", "[a|5|1|n|2|3|x|y]-END-", {host("a", 5, true, "n", 2, 3)}},
        {"a [ inside a record starts a new one",
         "[a|5|[b|6|0|m|1|2]-END-",
         {host("a", 5, false, "", 0, 0), host("b", 6, false, "m", 1, 2)}},
        {"line ends inside a record are dropped",
         "[a\r\n|5|0|n\n|1|2]-END-",
         {host("a", 5, false, "n", 1, 2)}},
        {"numbers round half to even",
         "[a|2010.5|0|n|2.5|3.5]",
         {host("a", 2010, false, "n", 2, 4)}},
        {"the 16-bit range's edges",
         "[a|32767|0|n|-32768|32767][b|32768|0|n|-32769|65535][c|word|0|n||x]",
         {host("a", 32767, false, "n", -32768, 32767), host("b", 0, false, "n", 0, 0),
          host("c", 0, false, "n", 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hosts = parseHostList(c.text);
        // A list within the cap always parses, even with no record, so the optional must hold a
        // value.
        ASSERT_TRUE(hosts.has_value());
        EXPECT_EQ(*hosts, c.hosts);
    }
}

// "1" and "1.0" both mark a protected server, so the field is read as a number equal to one; other
// numbers, words and empty text do not.
TEST(HostList, ThePassFieldMarksAProtectedServerOnlyWhenItIsTheNumberOne) {
    const struct {
        const char* field;
        bool passworded;
    } cases[] = {{"1", true},  {"1.0", true}, {"0", false},
                 {"2", false}, {"", false},   {"yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto hosts = parseHostList(QByteArray("[a|5|") + c.field + "|n|1|2]");
        ASSERT_TRUE(hosts && hosts->size() == 1);
        EXPECT_EQ(hosts->front().passworded, c.passworded);
    }
}

// Exactly kMaxHosts records are kept; one more refuses the whole list instead of cutting it to the
// cap.
TEST(HostList, AListOfMoreRecordsThanItMayHoldIsRefusedWhole) {
    QByteArray full;
    for (std::size_t i = 0; i < kMaxHosts; ++i)
        full += "[h|" + QByteArray::number(static_cast<int>(i)) + "|0|n|1|2]";
    const auto atCap = parseHostList(full + "-END-");
    ASSERT_TRUE(atCap.has_value());
    EXPECT_EQ(atCap->size(), kMaxHosts);
    EXPECT_FALSE(parseHostList(full + "[one|1|0|n|1|2]-END-").has_value());
}

// Feeds `reply` in arrivals of `piece` bytes; returns the progress after each.
std::vector<HostListReply::Progress> feed(HostListReply& r, const QByteArray& reply,
                                          qsizetype piece) {
    std::vector<HostListReply::Progress> out;
    // The last slice is shorter when the reply's size is not a multiple of `piece`.
    for (qsizetype at = 0; at < reply.size(); at += piece)
        out.push_back(
            r.append(QByteArrayView(reply).sliced(at, std::min(piece, reply.size() - at))));
    return out;
}

// Every cut point is tried, including cuts inside the marker.
TEST(HostListReply, FindsTheMarkerSplitAnywhereOverTwoArrivals) {
    const QByteArray reply = httpReply("[a|1|0|n|1|2]\r\n-END-");
    for (qsizetype cut = 1; cut < reply.size(); ++cut) {
        SCOPED_TRACE(cut);
        HostListReply r;
        const bool markerWhole = reply.left(cut).contains("-END-");
        // Once the marker is whole in the first part the reply is Complete, and the second part is
        // no longer added to text().
        EXPECT_EQ(r.append(reply.left(cut)), markerWhole ? HostListReply::Progress::Complete
                                                         : HostListReply::Progress::Collecting);
        EXPECT_EQ(r.append(reply.mid(cut)), HostListReply::Progress::Complete);
        EXPECT_EQ(r.text(), reply.left(cut) + (markerWhole ? QByteArray() : reply.mid(cut)));
    }
    HostListReply none;
    // "-END" followed by "d-" never forms the marker, so the collector keeps waiting.
    EXPECT_EQ(none.append(httpReply("[a|1|0|n|1|2] -END")), HostListReply::Progress::Collecting);
    EXPECT_EQ(none.append("d-"), HostListReply::Progress::Collecting);
}

TEST(HostListReply, TakesAChunkedBodyOutOfItsChunksWhateverTheArrivals) {
    const QByteArray body = "[10.0.0.1|2010|0|Fun|3|8]\r\n[b|2011|1|Pw|0|16]\r\n-END-\r\n";
    const auto plain = parseHostList(body);
    // Chunk sizes and arrival sizes are crossed so that chunk boundaries, line ends and the marker
    // fall across arrivals.
    for (const qsizetype chunk : {1, 3, 7, 64}) {
        const QByteArray reply = chunkedHttpReply(body, chunk);
        for (const qsizetype piece : {qsizetype(1), qsizetype(5), reply.size()}) {
            SCOPED_TRACE(
                QStringLiteral("chunks of %1, arrivals of %2").arg(chunk).arg(piece).toStdString());
            HostListReply r;
            feed(r, reply, piece);
            EXPECT_EQ(r.progress(), HostListReply::Progress::Complete);
            // The text holds the unchunked body up to and including the marker; what follows the
            // marker need not be kept.
            EXPECT_TRUE(r.text().contains(body.left(body.indexOf("-END-") + 5)));
            // After unchunking, the parse must equal that of the plain body.
            EXPECT_EQ(parseHostList(r.text()), plain);
        }
    }
    // Header names and values in any case, chunk extensions.
    HostListReply r;
    r.append("HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n"
             "5;note=x\r\n[a|1|\r\nC\r\n0|n|1|2]-END\r\n");
    // The chunk sizes 5 and hex C (12) carry "[a|1|" and "0|n|1|2]-END"; this 1-byte chunk
    // completes the marker.
    EXPECT_EQ(r.append("1\r\n-\r\n0\r\n\r\n"), HostListReply::Progress::Complete);
    EXPECT_EQ(parseHostList(r.text()), (std::vector<GameHost>{host("a", 1, false, "n", 1, 2)}));
}

TEST(HostListReply, RefusesABrokenChunkedBody) {
    // The first case has a size that is not hex, the second a chunk not followed by its line end,
    // and the third a size too large to accept.
    for (const char* body : {"zz\r\n[a|1]-END-", "5\r\n[a|1]-END-", "FFFFFFFFF\r\n"}) {
        SCOPED_TRACE(body);
        HostListReply r;
        r.append(QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + body);
        EXPECT_EQ(r.progress(), HostListReply::Progress::Refused);
        // A refusal is final: even the marker no longer completes the reply.
        EXPECT_EQ(r.append("-END-"), HostListReply::Progress::Refused);
    }
}

TEST(HostListReply, TakesAReplyUpToItsSizeLimitAndRefusesALongerOne) {
    const QByteArray head = "HTTP/1.1 200 OK\r\n\r\n";
    // The padding puts the marker's last byte at exactly kMaxBytes.
    const QByteArray atLimit =
        head + QByteArray(HostListReply::kMaxBytes - head.size() - 5, ' ') + "-END-";
    ASSERT_EQ(atLimit.size(), HostListReply::kMaxBytes);
    HostListReply fits;
    feed(fits, atLimit, 4096);
    EXPECT_EQ(fits.progress(), HostListReply::Progress::Complete);

    HostListReply over;
    // This is kMaxBytes - 4 bytes without a marker, so it is still collecting; the 5-byte marker
    // then takes it one byte past the limit.
    feed(over, atLimit.left(atLimit.size() - 5) + " ", 4096);
    EXPECT_EQ(over.progress(), HostListReply::Progress::Collecting);
    EXPECT_EQ(over.append("-END-"), HostListReply::Progress::Refused);
}

} // namespace
} // namespace kv::test
