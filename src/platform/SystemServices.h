#pragma once

#include "core/ports/Clock.h"
#include "core/ports/Random.h"
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

class QWidget;

namespace kv {

// The machine's monotonic millisecond counter (cut to 32 bits) and the local wall clock.
class SystemClock : public Clock {
public:
    std::uint32_t tickCount() override;
    // The wall clock's own reading, counted from local midnight. When local midnight fell is
    // looked up at most once a second (each lookup looks at the time zone file), and again
    // whenever the wall clock has been set back; the reading itself is taken every time, so it
    // never strays from the wall clock.
    double secondsSinceMidnight() override;

private:
    bool midnightKnown_ = false;
    std::int64_t midnightMs_ = 0;         // local midnight, in milliseconds since the epoch
    std::int64_t midnightLookedUpMs_ = 0; // when it was looked up, likewise
};

class StdRandom : public Random {
public:
    void seed(double seed) override;
    double next() override;

private:
    std::mt19937_64 engine_{5489u};
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

// Message boxes with an OK button and the program's title, plain text only.
class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const QString& text) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

// The program's title as message boxes show it.
inline QString programTitle() {
    return QStringLiteral("Korvanth");
}

// The command line after the program's name, as one text.
QString commandLineText(const QStringList& arguments);

// The folder of the running executable.
QString programFolder();

} // namespace kv
