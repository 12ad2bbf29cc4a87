#include "net/ConnectionState.h"
#include "platform/IniSettingsStore.h"
#include "support/FakeAudio.h"
#include "support/Fakes.h"
#include "support/HttpFixture.h"
#include "support/RunningApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kv::test {
namespace {

// The faces the windows name and the installed fonts that must stand for them: a face that
// falls back to another font would run wider than the controls were sized for.
struct Face {
    const char* named;
    const char* installed;
};
constexpr Face kFaces[] = {
    {"MS Sans Serif", "FreeSans"},
    {"Kristen ITC", "Quicksand"},
    {"Comic Sans MS", "Comic Neue"},
};

// Captions that are longer than their control even in the face the control was sized for, with
// their width in pixels in that face (MS Sans Serif 8 pt at 96 dpi; in bold, the regular glyphs'
// advances plus the pixel that bold adds to each of them).
struct Overlong {
    const char* window;
    const char* caption;
    int designWidth;
};
constexpr Overlong kOverlong[] = {
    // A state of the connection-state label, bold, in a label 89 pixels wide with a border.
    {"Korvanth", "Connection pending", 113},
};

// One caption in its control: the width it needs (text plus the control's own chrome) against
// the width the control gives it; wrapped labels also compare heights.
struct Fit {
    QString window;
    QString caption;
    QString kind;
    int text = 0;
    int need = 0;
    int room = 0;
    int needHeight = 0;
    int roomHeight = 0;
    // The face the control names and the font it is drawn in.
    QString face;
    QString drawnIn;

    bool fits() const { return need <= room && needHeight <= roomHeight; }
    QString describe() const {
        QString s = QStringLiteral("%1 \"%2\" in \"%3\": needs %4 px (text %5 px), control gives "
                                   "%6 px")
                        .arg(kind, caption, window)
                        .arg(need)
                        .arg(text)
                        .arg(room);
        if (needHeight > 0)
            s += QStringLiteral("; wrapped height %1 px of %2 px").arg(needHeight).arg(roomHeight);
        return s;
    }
};

int advance(const QWidget& w, const QString& text) {
    return QFontMetrics(w.font()).horizontalAdvance(text);
}

// A caption of control `w` in window `window`, with the control's face and the font in use.
Fit fitOf(const QString& window, const QWidget& w, const QString& caption, const char* kind) {
    Fit f;
    f.window = window;
    f.caption = caption;
    f.kind = QLatin1String(kind);
    f.text = advance(w, caption);
    f.face = w.font().family();
    f.drawnIn = QFontInfo(w.font()).family();
    return f;
}

// The rectangle a label lays its text out in: contents less margin and indent, as QLabel does.
QRect labelRoom(const QLabel& l) {
    QRect r = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    int indent = l.indent();
    if (indent < 0 && l.frameWidth() > 0)
        indent = QFontMetrics(l.font()).horizontalAdvance(QLatin1Char('x')) / 2 - l.margin();
    if (indent > 0) {
        const Qt::Alignment a = l.alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

Fit labelFit(const QString& window, const QLabel& l, const QString& caption) {
    const QRect room = labelRoom(l);
    Fit f = fitOf(window, l, caption, "label");
    f.room = room.width();
    if (l.wordWrap()) {
        // Each line must fit the width (a word longer than it is cut) and the lines the height.
        const QRect laid = QFontMetrics(l.font()).boundingRect(
            QRect(0, 0, room.width(), 100000), int(l.alignment()) | Qt::TextWordWrap, caption);
        f.kind = QStringLiteral("wrapped label");
        f.need = laid.width();
        f.needHeight = laid.height();
        f.roomHeight = room.height();
    } else {
        f.need = f.text;
    }
    return f;
}

// Push buttons, check boxes and radio buttons: the text plus what the style puts around it
// (bevel and margins; indicator and spacing), asked of the style for a text wide enough that no
// least width of the style's applies.
Fit buttonFit(const QString& window, const QAbstractButton& b) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    QStyle::ContentsType type = QStyle::CT_PushButton;
    const char* kind = "button";
    if (qobject_cast<const QCheckBox*>(&b)) {
        type = QStyle::CT_CheckBox;
        kind = "check box";
    } else if (qobject_cast<const QRadioButton*>(&b)) {
        type = QStyle::CT_RadioButton;
        kind = "radio button";
    } else if (const auto* p = qobject_cast<const QPushButton*>(&b)) {
        if (p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
    }
    constexpr int kWide = 1000;
    const QSize contents(kWide, QFontMetrics(b.font()).height());
    const int chrome = b.style()->sizeFromContents(type, &opt, contents, &b).width() - kWide;
    Fit f = fitOf(window, b, b.text(), kind);
    f.need = f.text + chrome;
    f.room = b.width();
    return f;
}

Fit groupBoxFit(const QString& window, const QGroupBox& g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.textAlignment = g.alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
    Fit f = fitOf(window, g, g.title(), "group box title");
    f.need = std::max(label.left(), 0) + f.text;
    f.room = g.width();
    return f;
}

void headerFits(const QString& window, const QHeaderView& h, std::vector<Fit>& out) {
    const int margin = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int c = 0; c < h.count(); ++c) {
        const QString text = h.model()->headerData(c, h.orientation()).toString();
        if (text.isEmpty())
            continue;
        Fit f = fitOf(window, h, text, "column heading");
        f.need = f.text + 2 * margin;
        f.room = h.sectionSize(c);
        out.push_back(f);
    }
}

// Every caption shown in every window now open, except the controls in `data` (what the server
// or the player writes there).
std::vector<Fit> walkWindows(const std::set<const QWidget*>& data, QStringList& windows) {
    std::vector<Fit> fits;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        const QString window = top->windowTitle();
        windows << window;
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            // Child windows (the dialogs over the main window) are walked on their own.
            if (w->window() != top || !w->isVisibleTo(top) || data.count(w))
                continue;
            if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
                if (!b->text().isEmpty())
                    fits.push_back(buttonFit(window, *b));
            } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
                if (!l->text().isEmpty())
                    fits.push_back(labelFit(window, *l, l->text()));
            } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
                if (!g->title().isEmpty())
                    fits.push_back(groupBoxFit(window, *g));
            } else if (const auto* h = qobject_cast<const QHeaderView*>(w)) {
                headerFits(window, *h, fits);
            }
        }
    }
    return fits;
}

const Overlong* overlong(const Fit& f) {
    for (const Overlong& o : kOverlong)
        if (f.window == QLatin1String(o.window) && f.caption == QLatin1String(o.caption))
            return &o;
    return nullptr;
}

QString withWebServer(const QString& ini, quint16 port) {
    IniSettingsStore store(ini);
    store.setValue(QStringLiteral("web"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    store.setValue(QStringLiteral("web"), QStringLiteral("port"), QString::number(port));
    return ini;
}

// The program with every one of its windows open at once: the main window, the connect dialog,
// the shop, the fonts dialog, the music window and (blocking, from Get List) the server finder
// with a list shown. While the finder is open, every fixed caption of every window is measured
// in its control's own font.
TEST(CaptionFit, EveryFixedCaptionFitsItsControlInTheInstalledFaces) {
    QTemporaryDir dir;
    HttpFixture web;
    web.reply = httpReply("[127.0.0.1|2010|1|Test server|3|8]\r\n-END-");
    RecordingMessageBox box;
    RecordingAudioDevice audio;
    Application app{{withWebServer(dir.filePath("korvanth/korvanth.ini"), web.port()), dir.path(),
                     [] {}, &box, &audio}};
    RunningApp::bringUp(app);
    app.shop().showStore();
    app.showFontsDialog();
    app.audio().showMusicWindow();

    MainWindow& main = app.mainWindow();
    std::set<const QWidget*> data{&main.lagLabel(), &main.creditsLabel(), &main.netStatusLabel()};
    for (int c = 0; c < kNumColours; ++c) {
        data.insert(&main.userNameLabel(c));
        data.insert(&main.killsLabel(c));
    }
    ShopWindow* shop = app.shop().window();
    ASSERT_NE(shop, nullptr);
    data.insert({&shop->statusLabel(), &shop->fundsLabel(), &shop->capacityLabel()});
    for (int i = 0; i < ShopWindow::kRows; ++i)
        data.insert(&shop->currentStock(i));

    std::vector<Fit> fits;
    QStringList windows;
    bool listShown = false;
    QTimer::singleShot(0, [&] {
        ServerFinder* f = app.serverFinder();
        if (!f)
            return;
        listShown = pumpUntil([&] { return f->grid().isHeaderFixed(); });
        data.insert(&f->lblStatus());
        fits = walkWindows(data, windows);
        f->reject();
    });
    QTest::mouseClick(&app.connectDialog()->cmdGetList(), Qt::LeftButton);
    ASSERT_TRUE(listShown);

    // The connection-state label shows its design caption, then each caption of its table.
    QStringList states{QStringLiteral("Disconnected")};
    for (int state = 0; state <= 9; ++state)
        states << connectionStateLook(state).caption;
    for (const QString& caption : states)
        fits.push_back(labelFit(main.windowTitle(), main.netStatusLabel(), caption));

    for (const char* w :
         {"Korvanth", "Connect", "Powerups", "Configure Fonts", "Music Control", "Game Finder"})
        EXPECT_TRUE(windows.contains(QLatin1String(w))) << w << " was not open";
    QStringList captions;
    for (const Fit& f : fits)
        captions << f.caption;
    for (const char* c :
         {"Servers published less than one hour ago matching your version: 1.2.1",
          "Include password protected", "IP Addr", "Notes", "Player Name:", "Get List", "Credits",
          "-- Radar --", "Users", "Description", "Extra Long Tail", "Private Chat (Receive)",
          "This is a sample of the font.", "Stopped"})
        EXPECT_TRUE(captions.contains(QLatin1String(c))) << c << " was not measured";

    for (const Fit& f : fits) {
        if (const Overlong* o = overlong(f)) {
            // Still too long for its control: otherwise the entry has become stale.
            if (f.fits())
                ADD_FAILURE() << "listed as overlong but fits: " << f.describe().toStdString();
            EXPECT_GT(o->designWidth, f.room) << f.describe().toStdString();
            continue;
        }
        if (!f.fits())
            ADD_FAILURE() << "cut off: " << f.describe().toStdString();
    }

    // Every face named by a measured control is drawn in its own look-alike, not a fallback.
    for (const Face& face : kFaces) {
        QStringList drawnIn;
        for (const Fit& f : fits)
            if (f.face == QLatin1String(face.named) && !drawnIn.contains(f.drawnIn))
                drawnIn << f.drawnIn;
        EXPECT_EQ(drawnIn.join(QStringLiteral(", ")).toStdString(), face.installed)
            << "the controls that name " << face.named << " are drawn in another font";
    }
}

} // namespace
} // namespace kv::test
