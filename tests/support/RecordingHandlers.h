/*
 * Each handler override here turns its name and arguments into words and passes them to one
 * private recorder. The recorder appends the joined line to `calls` and then runs the optional
 * hook. Integers are widened and printed as decimals, floats go through the core's
 * single-precision formatter, and credit amounts are printed with 17 significant digits. A test
 * can therefore compare exact strings.
 */
#pragma once

#include "core/NumberText.h"
#include "net/ServerHandlers.h"

#include <QStringList>

#include <functional>

namespace kv::test {

// Records every handler call as one line of text, e.g. "receiveVertex 3 1.5 -2", numbers as
// the protocol writes them. `onCall` runs after each recording (to throw, re-enter, ...).
class RecordingHandlers : public ServerHandlers {
public:
    QStringList calls;
    std::function<void(const QString& call)> onCall;

    void relayPing(std::int32_t t) override { rec({"relayPing", n(t)}); }
    void receiveVertex(std::int16_t node, float x, float y) override {
        rec({"receiveVertex", n(node), f(x), f(y)});
    }
    void receiveNewPlayer(std::int16_t node, std::int16_t colour, const QString& name, float x,
                          float y, bool alive, std::int16_t kills) override {
        // The boolean is recorded as the word "alive" or "dead", not as a number.
        rec({"receiveNewPlayer", n(node), n(colour), name, f(x), f(y), alive ? "alive" : "dead",
             n(kills)});
    }
    void receiveDisconnect(std::int16_t node) override { rec({"receiveDisconnect", n(node)}); }
    void addKillerTail(std::int16_t w, std::int16_t v, float x, float y) override {
        rec({"addKillerTail", n(w), n(v), f(x), f(y)});
    }
    void receiveRoundOver(const QString& text) override { rec({"receiveRoundOver", text}); }
    void relayLatencyReport(std::int32_t l) override { rec({"relayLatencyReport", n(l)}); }
    void receiveDirection(std::int16_t node, float sx, float sy) override {
        rec({"receiveDirection", n(node), f(sx), f(sy)});
    }
    void receiveLoginAccepted(std::int16_t colour, std::int16_t node, const QString& name, float x,
                              float y) override {
        rec({"receiveLoginAccepted", n(colour), n(node), name, f(x), f(y)});
    }
    void receiveChat(std::int16_t node, const QString& text) override {
        rec({"receiveChat", n(node), text});
    }
    void receiveServerText(const QString& text) override { rec({"receiveServerText", text}); }
    void receiveFunds(std::int16_t node, double credits) override {
        // Seventeen significant digits are enough to round-trip any double, so credits that differ
        // only in the last bit still give different lines. For example, 0.1 prints as
        // 0.10000000000000001.
        rec({"receiveFunds", n(node), QString::number(credits, 'g', 17)});
    }
    void confirmPurchase(std::int16_t item, std::int16_t count, double credits) override {
        rec({"confirmPurchase", n(item), n(count), QString::number(credits, 'g', 17)});
    }
    void confirmSale(std::int16_t item, std::int16_t count, double credits) override {
        rec({"confirmSale", n(item), n(count), QString::number(credits, 'g', 17)});
    }
    void receiveRespawn(std::int16_t node) override { rec({"receiveRespawn", n(node)}); }
    void receiveAliveStatus(std::int16_t node, std::int16_t alive) override {
        // Here the alive status arrives as a 16-bit integer and is recorded as its number, unlike
        // the word used by receiveNewPlayer.
        rec({"receiveAliveStatus", n(node), n(alive)});
    }
    void receiveActivatePowerup(std::int16_t node, std::int16_t slot) override {
        rec({"receiveActivatePowerup", n(node), n(slot)});
    }
    void receiveUnactivatePowerup(std::int16_t node, std::int16_t slot) override {
        rec({"receiveUnactivatePowerup", n(node), n(slot)});
    }
    void addNetParticle(const QString& id, std::int16_t colour, float x, float y, float sx,
                        float sy) override {
        // Particle ids are text and are recorded exactly as given, between the method name and the
        // colour.
        rec({"addNetParticle", id, n(colour), f(x), f(y), f(sx), f(sy)});
    }
    void moveNetParticle(const QString& id, float x, float y) override {
        rec({"moveNetParticle", id, f(x), f(y)});
    }
    void removeNetParticle(const QString& id) override { rec({"removeNetParticle", id}); }

private:
    // Every integer width widens to long long, so this one helper serves both the 16-bit and the
    // 32-bit arguments.
    static QString n(long long v) { return QString::number(v); }
    // Floats use formatSingle from the core's NumberText rather than QString::number, so the
    // recorded text matches the core's own formatting of a float.
    static QString f(float v) { return formatSingle(v); }
    void rec(const QStringList& parts) {
        // The call is stored before the hook runs. A hook that throws still leaves this line in
        // `calls`, and a call the hook makes re-entrantly is listed after it.
        const QString call = parts.join(QLatin1Char(' '));
        calls.push_back(call);
        // Calling an empty std::function throws bad_function_call, so this check is what makes the
        // hook optional.
        if (onCall)
            onCall(call);
    }
};

} // namespace kv::test
