/*
 * Turns the server's byte stream into handler calls in three stages. MessageFramer cuts complete
 * messages out of the bytes between start and end markers, Fields splits a message body at the
 * separator, and Converter turns fields into the types each message needs. ProtocolReader feeds
 * received bytes to the framer and drains the finished messages one at a time. dispatchChecked's
 * switch then reads each type's fields and calls the matching ServerHandlers method only when
 * every conversion succeeded. Each dispatch runs inside tryStep, and a flag stops nested receives
 * from dispatching a second time.
 */
#include "net/ProtocolReader.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/Services.h"
#include "net/ProtocolWriter.h"
#include "net/ServerHandlers.h"
#include "net/TryStep.h"
#include "platform/MessageBox.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace kv {

// --- framing ---

void MessageFramer::receive(QByteArrayView data) {
    const char* p = data.data();
    const char* const end = p + data.size();
    // open_ says whether a start byte has been seen without its end; partial_ holds the body bytes
    // so far, which may span several receive calls.
    while (p != end) {
        if (!open_) {
            // Bytes outside a message, stray end bytes included, are dropped.
            const void* start = std::memchr(p, static_cast<unsigned char>(kMsgStart),
                                            static_cast<std::size_t>(end - p));
            if (!start)
                return;
            p = static_cast<const char*>(start) + 1;
            open_ = true;
            partial_.clear();
            continue;
        }
        // q stops at the next framing byte or at the end of the data, and the bytes before it
        // belong to the open message.
        const char* q = p;
        while (q != end && *q != kMsgStart && *q != kMsgEnd)
            ++q;
        // The length is checked before appending, so partial_ never grows past kMaxMessageBytes.
        // Setting p to q resumes the scan at the framing byte: a start byte reopens a message
        // there, and an end byte is dropped as stray.
        if (partial_.size() + (q - p) > kMaxMessageBytes) {
            // Too long to be a message of this protocol: dropped, and everything up to the next
            // start byte with it.
            partial_ = QByteArray();
            open_ = false;
            p = q;
            continue;
        }
        partial_.append(p, q - p);
        // No framing byte has arrived yet, so the message stays open and the next receive call
        // continues it.
        if (q == end)
            return;
        if (*q == kMsgEnd) {
            complete_.push_back(std::move(partial_));
            // Reassigned after the move so that the next message collects into an empty array.
            partial_ = QByteArray();
            open_ = false;
        } else {
            // A start byte inside an open message abandons it; the new one is collected.
            partial_.clear();
        }
        // Steps past the framing byte itself.
        p = q + 1;
    }
}

QByteArray MessageFramer::takeMessage() {
    // Callers check hasMessage first, as processMessages does; messages leave in arrival order.
    QByteArray m = std::move(complete_.front());
    complete_.pop_front();
    return m;
}

// Forgets only a half-received message; completed ones stay queued.
void MessageFramer::dropOpenMessage() {
    partial_ = QByteArray();
    open_ = false;
}

// --- dispatching ---

namespace {

// The fields of one message, found once. Fields beyond the last that any message type reads
// are not looked at, however many there are.
class Fields {
public:
    // Seven is the most that any message type reads: msgNewPlayer uses fields 0..6.
    static constexpr int kMaxFields = 7;

    explicit Fields(QByteArrayView body) {
        qsizetype from = 0;
        // With | standing for the separator, "a|b" gives "a" and "b". An empty body gives one
        // empty field, and a trailing separator adds an empty last field.
        while (count_ < kMaxFields) {
            const qsizetype sep = body.indexOf(kFieldSeparator, from);
            const qsizetype to = sep < 0 ? body.size() : sep;
            fields_[static_cast<std::size_t>(count_++)] = body.sliced(from, to - from);
            if (sep < 0)
                break;
            from = sep + 1;
        }
    }
    // Fields past the seventh are never counted, so has(7) is false however many separators
    // follow.
    bool has(int i) const { return i < count_; }
    QByteArrayView operator[](int i) const { return fields_[static_cast<std::size_t>(i)]; }

private:
    std::array<QByteArrayView, kMaxFields> fields_{};
    int count_ = 0;
};

// Converts fields as the message types read them; the first failure (a missing field, a number
// out of range) marks the whole message as failed.
class Converter {
public:
    explicit Converter(const Fields& f) : f_(f) {}
    bool ok() const { return ok_; }

    std::int16_t int16(int i) { return whole(i, toInt16); }
    std::int32_t int32(int i) { return whole(i, toInt32); }
    float single(int i) {
        if (!present(i))
            return 0.0f;
        // The field's leading number is read as a double and only then narrowed to single
        // precision.
        return narrowToSingle(leadingNumber(f_[i]));
    }
    double dbl(int i) {
        if (!present(i))
            return 0.0;
        return leadingNumber(f_[i]);
    }
    QString text(int i) {
        if (!present(i))
            return {};
        return QString::fromLatin1(f_[i]);
    }

private:
    // Once the message has failed, every later read returns its zero default, so a message's
    // values are never partly used.
    bool present(int i) {
        if (!f_.has(i))
            ok_ = false;
        return ok_;
    }
    // A whole number rounded from the field; out of the integer's range fails the message.
    template <typename Int> Int whole(int i, std::optional<Int> (*convert)(double)) {
        if (!present(i))
            return 0;
        // For example, a field of 40000 read as int16 gives no value and fails the whole message.
        const std::optional<Int> v = convert(leadingNumber(f_[i]));
        if (!v)
            ok_ = false;
        return v.value_or(0);
    }
    // Beyond the range of a single the value becomes an infinity of its sign.
    static float narrowToSingle(double v) {
        constexpr double maxSingle = std::numeric_limits<float>::max();
        // For example, 1e39 becomes +infinity and -1e39 becomes -infinity, rather than being cast
        // out of the float's range.
        if (v > maxSingle)
            return std::numeric_limits<float>::infinity();
        if (v < -maxSingle)
            return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }

    const Fields& f_;
    bool ok_ = true;
};

} // namespace

ProtocolReader::ProtocolReader(ServerHandlers& handlers, MessageBox& messageBox, SoundPlayer& sound)
    : handlers_(handlers), messageBox_(messageBox), sound_(sound) {}

void ProtocolReader::receiveData(QByteArrayView data) {
    // Every received byte is counted, whether or not it ends up in a message.
    bytesReceived_ += data.size();
    framer_.receive(data);
    processMessages();
}

void ProtocolReader::processMessages() {
    // If a handler leads back into receiveData during dispatch, the new bytes are only framed
    // here, and the outer loop below dispatches the resulting messages.
    if (dispatching_)
        return;
    dispatching_ = true;
    // The destructor clears the flag even when leaving early, so later data is still dispatched.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{dispatching_};
    while (framer_.hasMessage()) {
        // The message is taken off the queue before dispatch, so a nested receive that queues more
        // cannot disturb it.
        const QByteArray message = framer_.takeMessage();
        dispatch(message);
    }
}

void ProtocolReader::dispatch(QByteArrayView message) {
    // A failure in one message's handling is contained here, and the loop goes on with the next
    // message.
    tryStep([&] { dispatchChecked(message); });
}

void ProtocolReader::shopRefusal(const QString& text) {
    // Only while the shop window is visible; two steps, each on its own.
    if (!(isShopVisible && isShopVisible()))
        return;
    tryStep([&] {
        if (showShopStatus)
            showShopStatus(text);
    });
    // Sound 2 plays even if showing the status failed.
    tryStep([&] { sound_.playSound(2); });
}

void ProtocolReader::dispatchChecked(QByteArrayView message) {
    // A message with nothing between its start and end bytes carries no type.
    if (message.isEmpty())
        return;
    // The type byte is read unsigned so that codes 128..255 match the enums; for example, byte
    // 0x89 gives 137, msgLoginAccepted.
    const int type = static_cast<unsigned char>(message[0]);
    const Fields f(message.sliced(1));
    Converter c(f);
    ServerHandlers& h = handlers_;

    // Each case reads all of its fields before testing c.ok(), so one missing or out-of-range
    // field suppresses the handler call.
    switch (type) {
    case msgPing: {
        const auto serverTime = c.int32(0);
        if (c.ok())
            h.relayPing(serverTime);
        break;
    }
    case msgPlayerVertex: {
        const auto node = c.int16(0);
        const auto x = c.single(1);
        const auto y = c.single(2);
        if (c.ok())
            h.receiveVertex(node, x, y);
        break;
    }
    case msgLoginDenied: {
        // c.ok() is not tested here: with no reason field, the box shows an empty reason and the
        // denial is still acted on.
        const QString reason = c.text(0);
        tryStep([&] { messageBox_.show(QStringLiteral("Login denied: \r\n") + reason); });
        tryStep([&] {
            if (onLoginDenied)
                onLoginDenied();
        });
        break;
    }
    case msgLoginAccepted: {
        const auto colour = c.int16(0);
        const auto node = c.int16(1);
        const auto x = c.single(2);
        const auto y = c.single(3);
        if (c.ok())
            h.receiveLoginAccepted(colour, node, playerName ? playerName() : QString(), x, y);
        break;
    }
    case msgNewPlayer: {
        const auto node = c.int16(0);
        const auto colour = c.int16(1);
        const QString name = c.text(2);
        const auto x = c.single(3);
        const auto y = c.single(4);
        const auto alive = c.int16(5);
        const auto kills = c.int16(6);
        if (c.ok())
            h.receiveNewPlayer(node, colour, name, x, y, alive == 1, kills);
        break;
    }
    case msgPlayerDisconnected: {
        const auto node = c.int16(0);
        if (c.ok())
            h.receiveDisconnect(node);
        break;
    }
    case msgCapture: {
        const auto winner = c.int16(0);
        const auto victim = c.int16(1);
        const auto x = c.single(2);
        const auto y = c.single(3);
        if (c.ok())
            h.addKillerTail(winner, victim, x, y);
        break;
    }
    case msgRoundOver: {
        const QString text = c.text(0);
        if (c.ok())
            h.receiveRoundOver(text);
        break;
    }
    case msgServerChat: {
        const auto node = c.int16(0);
        const QString text = c.text(1);
        if (c.ok())
            h.receiveChat(node, text);
        break;
    }
    case msgLatencyReport: {
        const auto latency = c.int32(0);
        if (c.ok())
            h.relayLatencyReport(latency);
        break;
    }
    case msgPlayerDirection: {
        const auto node = c.int16(0);
        const auto sx = c.single(1);
        const auto sy = c.single(2);
        if (c.ok())
            h.receiveDirection(node, sx, sy);
        break;
    }
    case msgFunds: {
        const auto node = c.int16(0);
        const auto credits = c.dbl(1);
        if (c.ok())
            h.receiveFunds(node, credits);
        break;
    }
    case msgPurchaseDenied:
    case msgSaleDenied:
        // No check is made: a missing text field passes an empty string.
        shopRefusal(c.text(0));
        break;
    case msgPurchaseAccepted:
    case msgSaleAccepted: {
        const auto item = c.int16(0);
        const auto count = c.int16(1);
        const auto credits = c.dbl(2);
        if (!c.ok())
            break;
        // Both answers share one field layout, and the type picks the handler only after the
        // shared checks.
        if (type == msgPurchaseAccepted)
            h.confirmPurchase(item, count, credits);
        else
            h.confirmSale(item, count, credits);
        break;
    }
    case msgRespawnDenied:
        // No fields are read, so whatever follows the type byte is ignored.
        messageBox_.show(QStringLiteral("Respawn request denied from server"));
        break;
    case msgRespawn: {
        const auto node = c.int16(0);
        if (c.ok())
            h.receiveRespawn(node);
        break;
    }
    case msgPowerupOn:
    case msgPowerupOff: {
        const auto node = c.int16(0);
        const auto slot = c.int16(1);
        if (!c.ok())
            break;
        if (type == msgPowerupOn)
            h.receiveActivatePowerup(node, slot);
        else
            h.receiveUnactivatePowerup(node, slot);
        break;
    }
    case msgAliveStatus: {
        const auto node = c.int16(0);
        const auto alive = c.int16(1);
        // The raw number is passed on; GameHandlers treats any non-zero value as alive.
        if (c.ok())
            h.receiveAliveStatus(node, alive);
        break;
    }
    case msgServerText: {
        const QString text = c.text(0);
        if (c.ok())
            h.receiveServerText(text);
        break;
    }
    case msgNetParticleAdd: {
        const QString id = c.text(0);
        const auto colour = c.int16(1);
        const auto x = c.single(2);
        const auto y = c.single(3);
        const auto sx = c.single(4);
        const auto sy = c.single(5);
        if (c.ok())
            h.addNetParticle(id, colour, x, y, sx, sy);
        break;
    }
    case msgNetParticleMove: {
        const QString id = c.text(0);
        const auto x = c.single(1);
        const auto y = c.single(2);
        if (c.ok())
            h.moveNetParticle(id, x, y);
        break;
    }
    case msgNetParticleRemove: {
        const QString id = c.text(0);
        if (c.ok())
            h.removeNetParticle(id);
        break;
    }
    // Types not listed fall through here without reading any fields.
    default:
        // Client-to-server types and unused codes: removed without effect.
        break;
    }
}

} // namespace kv
