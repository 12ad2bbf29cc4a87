#pragma once

// Fakes for the game core's ports: a clock, a random generator, a recording surface, view,
// sender and sound, and a game world built on them. Core's tests use these alone; they pull
// in no widget and no socket.

#include "core/Game.h"
#include "core/NumberText.h"
#include "core/draw/FramePainter.h"
#include "core/ports/Clock.h"
#include "core/ports/GameSender.h"
#include "core/ports/GameView.h"
#include "core/ports/Random.h"
#include "core/ports/SoundPlayer.h"
#include "core/ports/Surface.h"
#include "net/Protocol.h"

#include <QStringList>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace kv::test {

// A clock that moves only when told.
class FakeClock : public Clock {
public:
    std::uint32_t ticks = 0;
    double seconds = 0.0;
    // Added to `ticks` on every read (a clock that runs while a pass works).
    std::uint32_t advancePerRead = 0;

    std::uint32_t tickCount() override {
        const std::uint32_t t = ticks;
        ticks += advancePerRead;
        return t;
    }
    double secondsSinceMidnight() override { return seconds; }
};

// Hands out scripted numbers in turn (then 0.5 for ever).
class FakeRandom : public Random {
public:
    std::deque<double> values;
    double seeded = -1.0;
    void seed(double s) override { seeded = s; }
    double next() override {
        if (values.empty())
            return 0.5;
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

// One drawing call as a recording surface saw it.
struct DrawOp {
    enum Kind { Clear, Refresh, Line, Circle, Print, Copy, Background };
    explicit DrawOp(Kind k) : kind(k) {}
    Kind kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends, circle centre, print or copy position
    float w = 0, h = 0, sx = 0, sy = 0;   // copy size and source position; circle radius in w
    ColourRGB colour;                     // foreground (line, print) or fill (circle)
    int lineWidth = 0;
    double fontSize = 0;
    QString text;
    const QImage* picture = nullptr;
    RasterOp op = RasterOp::Copy;
};

// Records every drawing call, in order, with the state in force at the time.
class RecordingSurface : public Surface {
public:
    RecordingSurface(int widthTwips = 11445, int heightTwips = 9120)
        : width_(widthTwips), height_(heightTwips) {}

    std::vector<DrawOp> ops;
    const QImage* background = nullptr;

    void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear() override { ops.emplace_back(DrawOp::Clear); }
    void refresh() override { ops.emplace_back(DrawOp::Refresh); }
    void setForeColor(ColourRGB c) override { fore_ = c; }
    void setLineWidth(int pixels) override { lineWidth_ = pixels; }
    void line(float x1, float y1, float x2, float y2) override {
        DrawOp op(DrawOp::Line);
        op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
        op.colour = fore_;
        op.lineWidth = lineWidth_;
        ops.push_back(op);
    }
    void setFillColor(ColourRGB c) override { fill_ = c; }
    void circle(float cx, float cy, float radius, ColourRGB) override {
        DrawOp op(DrawOp::Circle);
        op.x1 = cx, op.y1 = cy, op.w = radius;
        op.colour = fill_;
        ops.push_back(op);
    }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }
    void print(float x, float y, const QString& text) override {
        DrawOp op(DrawOp::Print);
        op.x1 = x, op.y1 = y;
        op.colour = fore_;
        op.fontSize = fontSize_;
        op.text = text;
        ops.push_back(op);
    }
    void copyPicture(const QImage& picture, float dx, float dy, float dw, float dh, float sx,
                     float sy, float, float, RasterOp rop) override {
        DrawOp op(DrawOp::Copy);
        op.x1 = dx, op.y1 = dy, op.w = dw, op.h = dh, op.sx = sx, op.sy = sy;
        op.picture = &picture;
        op.op = rop;
        ops.push_back(op);
    }
    void lines(const LineSegment* segments, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            setForeColor(segments[i].colour);
            setLineWidth(segments[i].width);
            line(segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2);
        }
        ++lineBatches;
    }
    // Calls of lines(), each one batch of segments.
    int lineBatches = 0;
    void setBackgroundPicture(const QImage* picture) override {
        background = picture;
        DrawOp op(DrawOp::Background);
        op.picture = picture;
        ops.push_back(op);
    }
    using Surface::copyPicture;

    // The recorded operations of one kind.
    std::vector<DrawOp> opsOf(DrawOp::Kind kind) const {
        std::vector<DrawOp> out;
        for (const auto& op : ops)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }

private:
    int width_;
    int height_;
    ColourRGB fore_{0, 0, 0};
    ColourRGB fill_{0, 0, 0};
    int lineWidth_ = 1;
    double fontSize_ = 9;
};

// The window as the game core sees it, recording what it was told.
class FakeView : public GameView {
public:
    std::map<MenuMark, bool> marks{{MenuMark::AudioMusic, true},
                                   {MenuMark::AudioSfx, true},
                                   {MenuMark::DirLineClick, true},
                                   {MenuMark::QuarkStars, true},
                                   {MenuMark::Updates, true}};
    bool lockMouse = false;
    QString credits;
    QString lag;
    std::array<QString, 6> kills;
    std::array<QString, 6> userNames;
    std::array<ColourRGB, 6> userBackgrounds{};
    std::array<RecordingSurface, 6> caps;
    bool pointerHidden = false;
    bool connectAreaVisible = false;
    int buttonsState = -1; // -1 never set, 0 inactive, 1 active
    std::vector<QString> calls;

    bool isMenuChecked(MenuMark item) const override {
        auto it = marks.find(item);
        return it != marks.end() && it->second;
    }
    bool isLockMouse() const override { return lockMouse; }
    void setCreditsText(const QString& t) override { credits = t; }
    void setKillsText(int c, const QString& t) override { kills.at(std::size_t(c)) = t; }
    void setLagText(const QString& t) override { lag = t; }
    void setUserName(int c, const QString& t) override { userNames.at(std::size_t(c)) = t; }
    void setUserNameBackground(int c, ColourRGB b) override {
        userBackgrounds.at(std::size_t(c)) = b;
    }
    Surface& capsBox(int c) override { return caps.at(std::size_t(c)); }
    void setCanvasPointerHidden(bool h) override {
        pointerHidden = h;
        calls.push_back(QStringLiteral("pointer"));
    }
    void setConnectAreaVisible(bool v) override {
        connectAreaVisible = v;
        calls.push_back(QStringLiteral("connectArea"));
    }
    void setButtonsState(bool a) override {
        buttonsState = a ? 1 : 0;
        calls.push_back(QStringLiteral("buttons"));
    }
    // Seven twips per character: enough to place texts predictably.
    int measureTextWidth(const QString& t) const override {
        return static_cast<int>(t.size()) * 7 * kTwipsPerPixel;
    }
};

// Records every message the game sends, as its type code and its fields written the way the
// network writer writes them (the writer's own tests pin the bytes on the wire). Only the
// protocol's constants come from net; nothing of net is linked.
// The shop window as the core sees it: shown or not, and what its labels show.
class FakeShop : public ShopView {
public:
    bool visible = false;
    int closed = 0;
    QString status;
    QString funds = QStringLiteral("0");
    QString capacity = QStringLiteral("0 / 25");
    std::array<QString, 6> stock{"0", "0", "0", "0", "0", "0"};
    int pricesColoured = 0;

    bool isShopVisible() const override { return visible; }
    void closeShop() override {
        visible = false;
        ++closed;
    }
    void init(double f) override {
        funds = QString::number(f, 'g', 15);
        colourPrices();
    }
    void have(int item, int quant) override {
        stock.at(std::size_t(item)) = QString::number(quant);
    }
    void setStatusText(const QString& t) override { status = t; }
    void setFundsText(const QString& t) override { funds = t; }
    void setCapacityText(const QString& t) override { capacity = t; }
    void colourPrices() override { ++pricesColoured; }
};

class RecordingSender : public GameSender {
public:
    struct Sent {
        int type;
        QStringList fields;
    };
    std::vector<Sent> sent;
    void sendPosition(Point2D pos) override {
        record(msgVertex, {formatSingle(pos.x), formatSingle(pos.y)});
    }
    void sendPingReply(float seconds) override { record(msgPingReply, {formatSingle(seconds)}); }
    void sendChat(int target, const QString& text) override {
        record(msgChat, {QString::number(target), text});
    }
    void sendBuy(int item) override { record(msgBuyItem, {QString::number(item)}); }
    void sendSell(int item) override { record(msgSellItem, {QString::number(item)}); }
    void sendUseItem(int item) override { record(msgActivatePowerup, {QString::number(item)}); }
    void sendSpawn() override { record(msgSpawnRequest, {QString()}); }

private:
    void record(int type, QStringList fields) { sent.push_back({type, std::move(fields)}); }
};

class RecordingSound : public SoundPlayer {
public:
    std::vector<int> played;
    std::vector<int> stopped;
    void playSound(int effect) override { played.push_back(effect); }
    void stopSound(int effect) override { stopped.push_back(effect); }
};

// A game world on fakes: a 11445 x 9120 twip recording canvas, a radar, a fake view, clock
// and random generator, recording sender and sound, and the built-in pictures.
struct GameFixture {
    FakeClock clock;
    FakeRandom random;
    RecordingSurface canvas;
    RecordingSurface radar{1755, 1397};
    FakeView view;
    FakeShop shop;
    RecordingSender sender;
    RecordingSound sound;
    Sprites sprites = Sprites::loadBuiltIn();
    QString programFolder;
    std::unique_ptr<Game> game;

    // `fillTables` false leaves the colour names and tips empty, as the start-up finds them.
    explicit GameFixture(QString folder = QString(), bool fillTables = true)
        : programFolder(std::move(folder)) {
        game = std::make_unique<Game>(GameServices{clock, random, canvas, radar, view, shop, sender,
                                                   sound, sprites, programFolder});
        if (fillTables) {
            game->initColourNames();
            game->tips().initTips();
        }
    }

    // Draws one player as a frame does (with the player's own frame steps), on a context
    // taken now.
    void paintPlayer(Player& player) {
        FrameContext frame = makeFrameContext(*game);
        kv::paintPlayer(*game, frame, player);
    }
};

} // namespace kv::test
