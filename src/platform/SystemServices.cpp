#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTime>

#include <chrono>

namespace kv {

std::uint32_t SystemClock::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

double SystemClock::secondsSinceMidnight() {
    constexpr double kDay = 86400.0;
    const auto now = std::chrono::steady_clock::now();
    if (!timeOfDayRead_ || now - timeOfDayAt_ >= std::chrono::seconds(1) || now < timeOfDayAt_) {
        timeOfDayRead_ = true;
        timeOfDayAt_ = now;
        timeOfDay_ = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        return timeOfDay_;
    }
    const auto sinceMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - timeOfDayAt_).count();
    const double t = timeOfDay_ + static_cast<double>(sinceMs) / 1000.0;
    return t >= kDay ? t - kDay : t; // past midnight until the next reading
}

void StdRandom::seed(double seed) {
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
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

} // namespace kv
