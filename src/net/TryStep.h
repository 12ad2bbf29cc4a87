#pragma once

namespace kv {

// Runs one step of a sequence whose steps must all be tried: a failure inside it ends only
// that step, and the caller goes on with the next.
template <typename Step> void tryStep(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace kv
