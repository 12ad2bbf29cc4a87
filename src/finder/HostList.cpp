/*
 * Collects and reads the reply to a server-list request. HostListReply::append takes each arrival,
 * caps the raw bytes and finds the end of the header lines. When those lines announce chunked
 * transfer, it passes the body through a ChunkedDecoder that keeps its place between arrivals. It
 * reports Complete once the end marker appears in the decoded text, after which text() goes to
 * parseHostList.
 */
#include "finder/HostList.h"

#include "core/NumberText.h"
#include "core/Rounding.h"

#include <QList>

#include <algorithm>
#include <charconv>

namespace kv {

namespace {

const QByteArray kEndMarker = QByteArrayLiteral("-END-");
const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");

// Gives 0 when toInt16 yields no value.
std::int16_t recordNumber(const QByteArray& field) {
    return toInt16(leadingNumber(QByteArrayView(field))).value_or(0);
}

// The whole field must convert and equal 1, so 1.0 counts too.
bool isOne(const QByteArray& field) {
    bool ok = false;
    const double v = field.toDouble(&ok);
    return ok && v == 1.0;
}

// Any field index past 5 is dropped.
void storeField(GameHost& host, int field, const QByteArray& cur) {
    switch (field) {
    case 0:
        host.ipAddr = QString::fromUtf8(cur);
        break;
    case 1:
        host.port = recordNumber(cur);
        break;
    case 2:
        host.passworded = isOne(cur);
        break;
    case 3:
        host.notes = QString::fromUtf8(cur);
        break;
    case 4:
        host.playerCount = recordNumber(cur);
        break;
    case 5:
        host.maxPlayers = recordNumber(cur);
        break;
    default:
        break;
    }
}

// The value of a hexadecimal digit; -1 for any other character.
int hexValue(char c) {
    int v = 0;
    // The single character counts only when from_chars consumes it as a base-16 digit.
    const auto [end, error] = std::from_chars(&c, &c + 1, v, 16);
    return error == std::errc() && end == &c + 1 ? v : -1;
}

// Whether the header lines say the body is sent in chunks.
bool isChunked(QByteArrayView head) {
    const QByteArray lower = head.toByteArray().toLower();
    for (const QByteArray& line : lower.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("transfer-encoding:") && l.contains("chunked"))
            return true;
    }
    return false;
}

} // namespace

std::optional<std::vector<GameHost>> parseHostList(QByteArrayView text) {
    std::vector<GameHost> hosts;
    bool inRecord = false;
    int field = 0;
    QByteArray cur;
    for (const char c : text) {
        switch (c) {
        case '[':
            // The limit is checked before adding, so a 501st record refuses the whole list.
            if (hosts.size() == kMaxHosts)
                return std::nullopt;
            hosts.emplace_back();
            inRecord = true;
            field = 0;
            cur.clear();
            break;
        case '|':
        case ']':
            // Separators outside a record, as in header text or after ']', are ignored.
            if (!inRecord)
                break;
            storeField(hosts.back(), field, cur);
            cur.clear();
            if (c == '|')
                ++field;
            else
                inRecord = false;
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (inRecord)
                cur.append(c);
            break;
        }
    }
    return hosts;
}

bool ChunkedDecoder::decode(QByteArrayView bytes, QByteArray& out) {
    qsizetype i = 0;
    // The state persists across calls, so a size line or chunk split between arrivals resumes
    // where it stopped; after Done or Broken the remaining bytes are ignored.
    while (i < bytes.size() && step_ != Step::Broken && step_ != Step::Done) {
        const char c = bytes[i];
        switch (step_) {
        case Step::Size: {
            const int v = hexValue(c);
            if (v >= 0) {
                size_ = size_ * 16 + v;
                ++digits_;
                // This cap also keeps size_ from overflowing on a long run of digits.
                if (size_ > HostListReply::kMaxBytes)
                    step_ = Step::Broken;
            } else if (digits_ == 0) {
                step_ = Step::Broken;
            } else if (c == '\n') {
                step_ = size_ == 0 ? Step::Trailer : Step::Data;
            } else {
                step_ = Step::Extension; // ";name=value", a blank or the carriage return
            }
            ++i;
            break;
        }
        case Step::Extension:
            if (c == '\n')
                step_ = size_ == 0 ? Step::Trailer : Step::Data;
            ++i;
            break;
        case Step::Data: {
            // Takes as much of the chunk as this arrival holds; the rest waits for the next call.
            const qsizetype n = std::min<qsizetype>(size_, bytes.size() - i);
            out.append(bytes.sliced(i, n));
            size_ -= n;
            i += n;
            if (size_ == 0)
                step_ = Step::DataEnd;
            break;
        }
        case Step::DataEnd:
            // Only an optional CR and then an LF may follow the data; digits_ is reset so the next
            // size line must start with a hex digit.
            if (c == '\n') {
                step_ = Step::Size;
                digits_ = 0;
            } else if (c != '\r') {
                step_ = Step::Broken;
            }
            ++i;
            break;
        case Step::Trailer:
            if (c == '\n') {
                // A line with nothing but CR ends the trailer.
                if (lineLength_ == 0)
                    step_ = Step::Done;
                lineLength_ = 0;
            } else if (c != '\r') {
                ++lineLength_;
            }
            ++i;
            break;
        case Step::Done:
        case Step::Broken:
            break;
        }
    }
    return step_ != Step::Broken;
}

HostListReply::Progress HostListReply::append(QByteArrayView bytes) {
    // Once the state is final, later bytes are neither counted nor stored.
    if (progress_ != Progress::Collecting)
        return progress_;
    received_ += bytes.size();
    if (received_ > kMaxBytes) {
        progress_ = Progress::Refused;
        return progress_;
    }
    bool intact = true;
    if (headEnd_ < 0) {
        // Starting three bytes before the old end finds a header end split across arrivals.
        const qsizetype from = std::max<qsizetype>(0, text_.size() - (kHeadEnd.size() - 1));
        text_.append(bytes);
        const qsizetype at = text_.indexOf(kHeadEnd, from);
        if (at >= 0) {
            headEnd_ = at + kHeadEnd.size();
            chunked_ = isChunked(QByteArrayView(text_).first(headEnd_));
            if (chunked_) {
                // What followed the header lines is chunked: decoded in place.
                const QByteArray body = text_.mid(headEnd_);
                text_.truncate(headEnd_);
                scanned_ = std::min(scanned_, headEnd_);
                intact = chunks_.decode(body, text_);
            }
        }
    } else if (chunked_) {
        intact = chunks_.decode(bytes, text_);
    } else {
        text_.append(bytes);
    }
    if (!intact) {
        progress_ = Progress::Refused;
        return progress_;
    }
    const qsizetype from = std::max<qsizetype>(0, scanned_ - (kEndMarker.size() - 1));
    if (text_.indexOf(kEndMarker, from) >= 0)
        progress_ = Progress::Complete;
    scanned_ = text_.size();
    return progress_;
}

} // namespace kv
