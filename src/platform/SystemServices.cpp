/*
 * Platform versions of the clock, random and message box ports, plus helpers for the command line
 * and the program folder.
 */
#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QTime>

#include <chrono>

namespace kv {

std::uint32_t SystemClock::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Cut to 32 bits, the count wraps every 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

double SystemClock::secondsSinceMidnight() {
    constexpr std::int64_t kDayMs = 86400000;
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    if (!midnightKnown_ || now - midnightLookedUpMs_ >= 1000 || now < midnightLookedUpMs_) {
        midnightKnown_ = true;
        midnightLookedUpMs_ = now;
        midnightMs_ = now - QDateTime::fromMSecsSinceEpoch(now).time().msecsSinceStartOfDay();
    }
    std::int64_t ms = now - midnightMs_;
    // Example: midnight is looked up at 23:59:59.500. At 00:00:00.200 ms is 86,400,200, and
    // subtracting a day gives 200.
    if (ms >= kDayMs)
        ms -= kDayMs; // past midnight until the next lookup
    return static_cast<double>(ms) / 1000.0;
}

void StdRandom::seed(double seed) {
    // Scaling by 1000 makes the seed's fraction count down to thousandths, so 1.2345 seeds 1234.
    engine_.seed(static_cast<std::uint64_t>(seed * 1000.0));
}

double StdRandom::next() {
    return dist_(engine_);
}

void QtMessageBox::show(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString commandLineText(const QStringList& arguments) {
    // Drops the first argument, the program's name.
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace kv
