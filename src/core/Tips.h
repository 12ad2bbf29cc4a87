#pragma once

#include <QString>

#include <array>

namespace kv {

class MessageLog;

// The hints shown one after another as the centre message each time the local player comes
// alive.
class Tips {
public:
    static constexpr int kCount = 20;

    void initTips();
    // Shows the next tip (an empty slot clears the centre message) and moves on, cyclically.
    void showNextTip(MessageLog& log);
    const QString& tip(int index) const { return tips_[static_cast<std::size_t>(index)]; }

private:
    std::array<QString, kCount> tips_;
    int tipIndex_ = 0;
};

} // namespace kv
