/*
 * Fills a fixed ring of kCount tip slots from six texts and hands them to the message log in turn.
 */
#include "core/Tips.h"

#include "core/MessageLog.h"

namespace kv {

void Tips::initTips() {
    static const char* const texts[] = {
        "Right-Click to release or engage breaks",
        "Hold down the mouse button to prevent mouse from leaving viewport",
        "Entrap your opponents in a loop of your tail",
        "Spend credits before respawning",
        "Use F-Keys to activate powerups",
        "Shields will not protect from a tail-loop capture",
    };
    // Slots past the six texts get empty strings, so a full cycle shows six tips and then fourteen
    // blank turns.
    for (int i = 0; i < kCount; ++i)
        tips_[static_cast<std::size_t>(i)] =
            i < static_cast<int>(std::size(texts)) ? QString::fromLatin1(texts[i]) : QString();
}

void Tips::showNextTip(MessageLog& log) {
    log.setStatusMessage(tips_[static_cast<std::size_t>(tipIndex_)]);
    // After slot 19 the index wraps back to 0.
    tipIndex_ = (tipIndex_ + 1) % kCount;
}

} // namespace kv
