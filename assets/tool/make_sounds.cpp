// Synthesizes the sound effects (WAV) and music tracks (MP3) of the Korvanth client.
//
//   make_sounds <folder> [file...]
//
// writes the named files of korvanth_sounds.h (all of them when none is named) into <folder>.
// Everything is drawn from fixed seeds, so every build writes the same sounds. The tracks are
// rendered as loops: whatever rings on past a track's end (note releases, echoes, reverb) is
// folded back into its beginning, so the end flows into the start without a seam.

#include <korvanth_sounds.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace ks = korvanth::sounds;

constexpr double kRate = ks::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// ---------------------------------------------------------------------------------------------
// Building blocks

// A small, fully specified generator (xorshift64*), so the output does not depend on the
// standard library's distributions.
class Rng {
public:
    // Multiplying the seed by a large odd constant spreads consecutive small seeds (such as 100,
    // 101, … for tracks and 1000, 1001, … for effects) far apart in the state. Every value drawn
    // depends on all earlier draws from the same generator, so the sounds stay the same from build
    // to build only while calls keep their order.
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t bits() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    // Takes the top 53 bits and divides by 2^53, so the result is a double in [0, 1) with every
    // step equally likely.
    double uniform() { return double(bits() >> 11) / 9007199254740992.0; } // [0, 1)
    double noise() { return 2 * uniform() - 1; }                           // [-1, 1)
    // Truncation gives an integer in [0, n-1]; for example, below(6) returns 0 to 5.
    int below(int n) { return int(uniform() * n); }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t s_;
};

// Equal-tempered pitch with note 69 at 440 Hz: each 12 notes double it, so note 81 gives 880 Hz
// and note 57 gives 220 Hz.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Band-limited step correction for the saw and square oscillators.
double polyBlep(double t, double dt) {
    // Just after the wrap (phase within one sample step `dt` of 0), returns a polynomial residual
    // that rounds off the jump; elsewhere it returns 0 and the naive wave passes unchanged.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before the wrap, the mirrored residual; together with the branch above it covers the
    // two samples around each discontinuity.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A phase accumulator in [0, 1); each waveform call advances it by one sample at `hz`, so one Osc
// must be called exactly once per sample to keep its pitch.
struct Osc {
    double phase = 0;
    double sine(double hz) { return std::sin(kTwoPi * advance(hz)); }
    double saw(double hz) {
        const double dt = hz / kRate;
        const double t = advance(hz);
        // Naive ramp from -1 to 1, minus the correction for its downward jump at the wrap.
        return 2 * t - 1 - polyBlep(t, dt);
    }
    double square(double hz, double duty = 0.5) {
        const double dt = hz / kRate;
        const double t = advance(hz);
        double v = t < duty ? 1 : -1;
        // Corrects the rising edge at phase 0.
        v += polyBlep(t, dt);
        // Shifts the phase so the falling edge at `duty` lands on 0 for polyBlep; with duty 0.3
        // the argument is fmod(t + 0.7, 1), which is 0 when t = 0.3.
        v -= polyBlep(std::fmod(t + 1 - duty, 1.0), dt);
        return v;
    }
    double triangle(double hz) {
        const double t = advance(hz);
        // Gives 1 at phase 0, -1 at phase 0.5 and 1 again as the phase nears 1.
        return 4 * std::fabs(t - 0.5) - 1;
    }
    // Returns the phase before advancing.
    double advance(double hz) {
        const double t = phase;
        phase += hz / kRate;
        // Keeps the phase in [0, 1), even for steps above 1 (frequencies above the sample rate).
        phase -= std::floor(phase);
        return t;
    }
};

// State-variable filter (Chamberlin), low-pass output; stable for cutoffs below a sixth of the
// sample rate, which is all this uses.
struct Svf {
    double low = 0, band = 0;
    double lowpass(double x, double hz, double q) {
        // The cutoff is capped at a sixth of the sample rate before the coefficient is formed, so
        // a sweep aimed higher (such as turboSweep's hz * 4) holds at the cap.
        const double f = 2 * std::sin(kPi * std::min(hz, kRate / 6) / kRate);
        // `band / q` is the damping term: a larger q damps less and resonates more around the
        // cutoff.
        const double high = x - low - band / q;
        band += f * high;
        low += f * band;
        return low;
    }
    double bandpass(double x, double hz, double q) {
        // Runs the full update so `low` and `band` stay in step; the band state is read after it.
        lowpass(x, hz, q);
        return band;
    }
};

struct OnePole {
    double y = 0;
    double lowpass(double x, double hz) {
        // Coefficient of a one-pole smoother: a is near 0 for low cutoffs (slow follow) and nears
        // 1 as the cutoff rises.
        const double a = 1 - std::exp(-kTwoPi * hz / kRate);
        y += a * (x - y);
        return y;
    }
    // Subtracts the low-passed signal and uses the same `y`, so an OnePole object should serve as
    // either low-pass or high-pass, not both.
    double highpass(double x, double hz) { return x - lowpass(x, hz); }
};

// Attack, decay to sustain, release after `hold` seconds.
double adsr(double t, double hold, double a, double d, double s, double r) {
    double level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1 - (1 - s) * (t - a) / d;
    else
        level = s;
    // Past `hold`, the release starts from the level reached at `hold` and falls linearly to 0
    // over `r` seconds. For a = 0.5, d = 0.8, s = 0.8, r = 1.2 and hold = 0.3, the level at hold
    // is 0.6. At t = 0.9 the decay stage alone would give 0.9, but the min caps it at 0.6, and 0.6
    // × (1 - 0.6 / 1.2) = 0.3.
    if (t > hold) {
        const double atHold =
            hold < a ? hold / a : (hold < a + d ? 1 - (1 - s) * (hold - a) / d : s);
        // The min also stops an unfinished attack from rising further once the note is let go.
        level = std::min(level, atHold) * std::max(0.0, 1 - (t - hold) / r);
    }
    return std::max(0.0, level);
}

double decay(double t, double seconds) {
    // Exponential fall: 1 at t = 0, about 0.37 after `seconds`, about 0.018 after four times
    // `seconds`.
    return std::exp(-t / seconds);
}

// ---------------------------------------------------------------------------------------------
// Sound effects: mono, one buffer each

using Mono = std::vector<double>;

// `seconds` of samples, each the value of `sample` at its time in seconds.
template <class Sample> Mono render(double seconds, Sample&& sample) {
    // Length is the rounded sample count of `seconds`; the same rounding is used for Loop and for
    // the final resize in make, so the counts agree.
    Mono b(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
    // `sample` is called once per sample in time order, which the stateful oscillators, filters
    // and Rng captured by the lambdas depend on.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = sample(double(i) / kRate);
    return b;
}

// Gentle fades at both ends, so no effect starts or stops with a click.
void fadeEdges(Mono& b, double fadeIn, double fadeOut) {
    const std::size_t n = b.size();
    // A fade shorter than one sample truncates to 0, and the matching ramp is then skipped.
    const auto in = static_cast<std::size_t>(fadeIn * kRate);
    const auto out = static_cast<std::size_t>(fadeOut * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < in)
            g = double(i) / in;
        // The fade-out ramp reaches exactly 0 at the last sample; where the two fades overlap, the
        // smaller gain wins.
        if (i + out >= n)
            g = std::min(g, double(n - 1 - i) / out);
        b[i] *= g;
    }
}

void normalize(Mono& b, double peak) {
    // Starting at a tiny positive value keeps an all-silent buffer from dividing by zero; it is
    // left at zero.
    double m = 1e-9;
    for (double v : b)
        m = std::max(m, std::fabs(v));
    for (double& v : b)
        v *= peak / m;
}

// A player is caught: a bright noise burst over a falling chord of three tones and a sparkle.
Mono captureBurst(Rng& rng) {
    Osc o1, o2, o3;
    Svf f;
    Mono b = render(ks::kEffects[0].seconds, [&](double t) {
        // Pitch halves every 1/1.5 s: at t = 0.667 s the 660 Hz tone is at 330 Hz.
        const double fall = std::pow(0.5, t * 1.5);
        const double tones = 0.5 * o1.square(660 * fall, 0.3) + 0.4 * o2.saw(830 * fall) +
                             0.35 * o3.sine(990 * fall);
        // The noise band follows the same fall, from 2900 Hz at the start toward 400 Hz.
        const double burst = f.bandpass(rng.noise(), 2500 * fall + 400, 1.2) * decay(t, 0.12);
        // About 0.4% of samples get a single random click, fading over the effect.
        const double sparkle = (rng.chance(0.004) ? rng.noise() : 0) * decay(t, 0.4);
        return tones * decay(t, 0.28) * 0.6 + burst * 2.2 + sparkle * 0.8;
    });
    fadeEdges(b, 0.002, 0.05);
    return b;
}

// Off the world's edge: a round "boing", a tone that drops and wobbles.
Mono bounce(Rng&) {
    Osc o, sub;
    Mono b = render(ks::kEffects[1].seconds, [&](double t) {
        // Pitch starts near 600 Hz (180 + 420), drops toward 180 Hz within about a tenth of a
        // second, and wobbles ±12 Hz at 28 Hz throughout.
        const double hz = 180 + 420 * decay(t, 0.035) + 12 * std::sin(kTwoPi * 28 * t);
        return (o.sine(hz) + 0.3 * sub.triangle(hz * 0.5)) * decay(t, 0.09);
    });
    fadeEdges(b, 0.001, 0.03);
    return b;
}

// Refused: two short low beeps.
Mono errorBeep(Rng&) {
    Osc o;
    OnePole soft;
    Mono b = render(ks::kEffects[2].seconds, [&](double t) {
        // Two beep windows: 0 to 0.13 s and 0.2 to 0.33 s, with silence between and after.
        const bool on = (t >= 0.0 && t < 0.13) || (t >= 0.2 && t < 0.33);
        // Time since the start of the current beep, so both beeps share one envelope shape.
        const double local = t < 0.2 ? t : t - 0.2;
        const double env =
            on ? std::min(1.0, local / 0.005) * std::min(1.0, (0.13 - local) / 0.01) : 0;
        // The oscillator and filter run on every sample, also in the gaps, so the second beep
        // continues their phase and state.
        return soft.lowpass(o.square(233), 2500) * env;
    });
    fadeEdges(b, 0.001, 0.02);
    return b;
}

// Shield: a shimmering rising major chord of detuned sines with a fast tremolo.
Mono shieldShimmer(Rng&) {
    const double notes[] = {72, 76, 79, 84, 88};
    // Two oscillators per note, indexed 2k and 2k+1, for the upward and downward detuned copies.
    Osc o[10];
    Mono b = render(ks::kEffects[3].seconds, [&](double t) {
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            // Notes enter 60 ms apart, lowest first; an oscillator does not advance before its
            // note starts.
            const double start = k * 0.06;
            if (t < start)
                continue;
            // Every note rises 3% per second of the effect, so the whole chord glides up together.
            const double hz = midiHz(notes[k]) * (1 + 0.03 * t);
            const double env = adsr(t - start, 0.6, 0.08, 0.3, 0.6, 0.6);
            v += env * (o[2 * k].sine(hz * 1.003) + o[2 * k + 1].sine(hz * 0.997)) * 0.5;
        }
        // Tremolo at 14 Hz between 0.4 and 1.0 of full level.
        return v * (0.7 + 0.3 * std::sin(kTwoPi * 14 * t));
    });
    fadeEdges(b, 0.01, 0.1);
    return b;
}

// Turbo: a rising engine sweep with a whoosh of filtered noise.
Mono turboSweep(Rng& rng) {
    Osc o, o2;
    Svf f, w;
    Mono b = render(ks::kEffects[4].seconds, [&](double t) {
        // Pitch climbs exponentially from 90 Hz to 1080 Hz (90 × 12) over 0.7 s and then stays
        // there.
        const double hz = 90 * std::pow(12.0, std::min(t / 0.7, 1.0));
        const double engine = f.lowpass(o.saw(hz) + 0.6 * o2.saw(hz * 1.5), hz * 4, 2);
        // The whoosh band moves up 3000 Hz per second from 300 Hz.
        const double whoosh = w.bandpass(rng.noise(), 300 + 3000 * t, 2);
        const double env = adsr(t, 0.75, 0.05, 0.2, 0.8, 0.25);
        return env * (0.6 * engine + 0.8 * whoosh);
    });
    fadeEdges(b, 0.005, 0.05);
    return b;
}

// Charged tail: an electric hum under random crackling sparks.
Mono chargedCrackle(Rng& rng) {
    Osc hum, hum2;
    Svf f;
    double spark = 0;
    Mono b = render(ks::kEffects[5].seconds, [&](double t) {
        // On about 0.25% of samples, a spark restarts at full strength with a random sign.
        if (rng.chance(0.0025))
            spark = rng.noise() > 0 ? 1 : -1;
        // Each sample the spark loses 1.5%, so it dies away over a few hundred samples.
        spark *= 0.985;
        // The spark only sets the level; the sound itself is fresh noise shaped by the band-pass.
        const double crackle = f.bandpass(spark * rng.noise(), 3500, 0.8);
        const double buzz = 0.5 * hum.square(100, 0.2) + 0.3 * hum2.saw(150);
        return adsr(t, 0.85, 0.02, 0.1, 0.8, 0.25) * (0.35 * buzz + 2.5 * crackle);
    });
    fadeEdges(b, 0.003, 0.05);
    return b;
}

// Extra long tail: a long gliding tone that slides down and trails off in echoes.
Mono longTailGlide(Rng&) {
    Osc o, o2;
    Mono b = render(ks::kEffects[6].seconds, [&](double t) {
        // Glides from 880 Hz (330 + 550) down toward 330 Hz, with a ±6 Hz vibrato at 5 Hz.
        const double hz = 330 + 550 * decay(t, 0.5) + 6 * std::sin(kTwoPi * 5 * t);
        return adsr(t, 0.6, 0.03, 0.3, 0.7, 0.5) * (o.sine(hz) + 0.25 * o2.triangle(hz * 2));
    });
    const auto gap = static_cast<std::size_t>(0.18 * kRate);
    // Adds one echo 0.18 s late at 0.45 gain. Running from the end down means b[i - gap] is still
    // dry when read, so each sample gets a single repeat rather than a feedback chain.
    for (std::size_t i = b.size(); i-- > gap;)
        b[i] += 0.45 * b[i - gap];
    fadeEdges(b, 0.005, 0.15);
    return b;
}

// Laser: a fast falling zap.
Mono laserZap(Rng&) {
    Osc o, o2;
    Mono b = render(ks::kEffects[7].seconds, [&](double t) {
        // Falls from 2750 Hz to 150 Hz, most of the drop in the first 0.1 s.
        const double hz = 150 + 2600 * decay(t, 0.07);
        return decay(t, 0.15) * (0.6 * o.square(hz, 0.3) + 0.4 * o2.saw(hz * 1.01));
    });
    fadeEdges(b, 0.001, 0.04);
    return b;
}

// EMP: a deep boom, a falling thump over a long low rumble.
Mono empBoom(Rng& rng) {
    Osc thump;
    Svf rumble, crack;
    Mono b = render(ks::kEffects[8].seconds, [&](double t) {
        // The thump falls from 145 Hz to 35 Hz.
        const double hz = 35 + 110 * decay(t, 0.12);
        const double low = thump.sine(hz) * decay(t, 0.5);
        const double noise =
            rumble.lowpass(rng.noise(), 120 + 500 * decay(t, 0.3), 0.9) * decay(t, 0.7);
        // A short crack of band-passed noise, gone within a tenth of a second.
        const double hit = crack.bandpass(rng.noise(), 1800, 1) * decay(t, 0.03);
        return 1.0 * low + 2.4 * noise + 0.6 * hit;
    });
    fadeEdges(b, 0.001, 0.2);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Music: stereo loops

struct Loop {
    // Both pairs are the full loop length; the send pair is the part of each voice fed to the echo
    // and reverb in finishLoop.
    std::vector<double> l, r, sendL, sendR; // dry mix and the reverb's input
    std::size_t n;
    double beat; // seconds per beat

    // `n` uses the same rounding as render; it must be above zero, since add wraps positions
    // modulo `n`.
    Loop(double seconds, int bpm)
        : n(static_cast<std::size_t>(std::lround(seconds * kRate))), beat(60.0 / bpm) {
        l.assign(n, 0);
        r.assign(n, 0);
        sendL.assign(n, 0);
        sendR.assign(n, 0);
    }
    // Adds a mono voice at `start` seconds; past the end it wraps round to the beginning.
    void add(double start, const Mono& voice, double gain, double pan, double send) {
        // Constant-power pan: pan -1 puts all of `gain` left, pan 1 all right, and pan 0 gives
        // each side gain × 0.707.
        const double gl = gain * std::cos((pan + 1) * kPi / 4);
        const double gr = gain * std::sin((pan + 1) * kPi / 4);
        // The start is rounded to a sample and wrapped, so a start at or past the loop length
        // lands near its beginning.
        auto at = static_cast<std::size_t>(std::lround(start * kRate)) % n;
        for (double v : voice) {
            l[at] += v * gl;
            r[at] += v * gr;
            // The send copy keeps the pan, so the reverb and echo start from the same stereo
            // position as the dry voice.
            sendL[at] += v * gl * send;
            sendR[at] += v * gr * send;
            // Wrapping the write position folds note tails that pass the end into the loop's
            // opening.
            if (++at == n)
                at = 0;
        }
    }
};

// A note voice: frequency, length held (seconds), velocity; returns the samples, release
// included.
using Instrument = std::function<Mono(double hz, double hold, double vel)>;

// Warm pad: three detuned saws through a slowly opening low-pass.
Mono pad(double hz, double hold, double vel) {
    // The rendered voice lasts hold + release; the tail past `hold` is the adsr release.
    const double rel = 1.2;
    Osc a, c, d;
    Svf f;
    Mono b = render(hold + rel, [&](double t) {
        const double s = a.saw(hz) + c.saw(hz * 1.006) + d.saw(hz * 0.994);
        // Cutoff opens from 900 Hz to 1400 Hz over the first second, then holds; dividing by 3
        // evens out the three summed saws.
        return vel * adsr(t, hold, 0.5, 0.8, 0.8, rel) *
               f.lowpass(s, 900 + 500 * std::min(t, 1.0), 0.7) / 3;
    });
    return b;
}

// Electric piano: two-operator FM with a decaying bell-like edge.
Mono epiano(double hz, double hold, double vel) {
    const double rel = 0.4;
    Osc car, mod;
    Mono b = render(hold + rel, [&](double t) {
        // Modulation depth starts at 1.8 × velocity and fades with a quarter-second time constant,
        // so the note loses its bright edge quickly and harder notes start brighter.
        const double index = 1.8 * decay(t, 0.25) * vel;
        const double m = mod.sine(hz) * index;
        // The carrier's raw phase is used so the modulator can be added inside the sine (phase
        // modulation).
        return vel * adsr(t, hold, 0.004, 1.5, 0.3, rel) * std::sin(kTwoPi * car.advance(hz) + m);
    });
    return b;
}

// Soft bell for slow music: inharmonic FM with a long ring.
Mono bell(double hz, double hold, double vel) {
    const double rel = 2.5;
    Osc car, mod;
    Mono b = render(hold + rel, [&](double t) {
        // A modulator at 3.5 times the carrier gives non-harmonic partials; its depth fades faster
        // than the tone.
        const double m = mod.sine(hz * 3.5) * 2.0 * decay(t, 0.6);
        // Envelope is a 3 ms fade-in and a 1.3 s exponential fall; `hold` only sets how long the
        // voice is rendered.
        return vel * decay(t, 1.3) * std::min(1.0, t / 0.003) *
               std::sin(kTwoPi * car.advance(hz) + m);
    });
    return b;
}

// Plucked synth: a saw whose filter closes quickly.
Mono pluck(double hz, double hold, double vel) {
    const double rel = 0.15;
    Osc a, c;
    Svf f;
    Mono b = render(hold + rel, [&](double t) {
        // The cutoff starts at 400 + 4000 × velocity and falls back to 400 Hz within a few tenths
        // of a second.
        const double cut = 400 + 4000 * decay(t, 0.08) * vel;
        return vel * adsr(t, hold, 0.003, 0.25, 0.35, rel) *
               f.lowpass(a.saw(hz) + 0.5 * c.square(hz * 2, 0.5), cut, 1.2) * 0.6;
    });
    return b;
}

// Round bass: sine and a little filtered saw.
Mono bassRound(double hz, double hold, double vel) {
    const double rel = 0.08;
    Osc a, c;
    Svf f;
    Mono b = render(hold + rel, [&](double t) {
        // Sine body plus a low-passed saw for a little edge.
        return vel * adsr(t, hold, 0.005, 0.3, 0.7, rel) *
               (a.sine(hz) + 0.35 * f.lowpass(c.saw(hz), 500, 0.8));
    });
    return b;
}

// Acid bass: a saw through a resonant filter with an envelope.
Mono bassAcid(double hz, double hold, double vel) {
    const double rel = 0.05;
    Osc a;
    Svf f;
    Mono b = render(hold + rel, [&](double t) {
        // Velocity opens the filter further at the attack (up to 2420 Hz at velocity 1); it is not
        // a gain factor in this voice.
        const double cut = 220 + 2200 * decay(t, 0.09) * vel;
        return adsr(t, hold, 0.003, 0.1, 0.8, rel) *
               std::tanh(1.5 * f.lowpass(a.saw(hz), cut, 3.5)) * 0.7;
    });
    return b;
}

// Chip lead: a narrow square with a late vibrato.
Mono chipLead(double hz, double hold, double vel) {
    const double rel = 0.05;
    Osc a;
    Mono b = render(hold + rel, [&](double t) {
        // Vibrato only after 0.15 s, so short notes stay steady.
        const double vib = t > 0.15 ? 1 + 0.006 * std::sin(kTwoPi * 6 * t) : 1;
        return vel * adsr(t, hold, 0.002, 0.1, 0.7, rel) * a.square(hz * vib, 0.25) * 0.5;
    });
    return b;
}

// Triangle bass of a handheld console.
Mono chipBass(double hz, double hold, double vel) {
    const double rel = 0.02;
    Osc a;
    Mono b = render(hold + rel, [&](double t) {
        return vel * adsr(t, hold, 0.002, 0.05, 0.9, rel) * a.triangle(hz);
    });
    return b;
}

// Breathy lead: sine with a touch of second harmonic, noise and vibrato.
Mono flute(double hz, double hold, double vel) {
    const double rel = 0.2;
    Osc a, c;
    // Seeded from the pitch so each note's breath noise repeats from build to build without
    // drawing on the track's shared Rng, which leaves that stream untouched.
    Rng rng(static_cast<std::uint64_t>(hz * 1000));
    OnePole breath;
    Mono b = render(hold + rel, [&](double t) {
        // Vibrato depth grows linearly over the first 0.4 s.
        const double vib = 1 + 0.005 * std::sin(kTwoPi * 5 * t) * std::min(1.0, t / 0.4);
        return vel * adsr(t, hold, 0.06, 0.2, 0.85, rel) *
               (a.sine(hz * vib) + 0.2 * c.sine(2 * hz * vib) +
                0.08 * breath.lowpass(rng.noise(), 3000));
    });
    return b;
}

// Synth lead: two detuned saws, filtered, with vibrato.
Mono sawLead(double hz, double hold, double vel) {
    const double rel = 0.25;
    Osc a, c;
    Svf f;
    Mono b = render(hold + rel, [&](double t) {
        // Same idea as the flute: vibrato fades in over 0.3 s.
        const double vib = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        return vel * adsr(t, hold, 0.01, 0.3, 0.75, rel) *
               f.lowpass(a.saw(hz * vib) + c.saw(hz * vib * 1.007), 2600, 0.9) * 0.5;
    });
    return b;
}

// Clavinet-like funk keys: a bright, quickly damped pulse.
Mono clav(double hz, double hold, double vel) {
    const double rel = 0.03;
    Osc a;
    Svf f;
    OnePole hp;
    Mono b = render(hold + rel, [&](double t) {
        // A narrow pulse whose filter starts near 5000 Hz and closes to 1500 Hz within tens of
        // milliseconds.
        const double s = f.lowpass(a.square(hz, 0.2), 1500 + 3500 * decay(t, 0.05), 1.5);
        // The high-pass at 200 Hz thins the low end.
        return vel * adsr(t, hold, 0.001, 0.15, 0.4, rel) * hp.highpass(s, 200) * 0.6;
    });
    return b;
}

// --- drums ---

Mono kick(double vel) {
    Osc o;
    Mono b = render(
        0.4, [&](double t) { return vel * decay(t, 0.12) * o.sine(48 + 110 * decay(t, 0.03)); });
    return b;
}

Mono snare(Rng& rng, double vel) {
    Osc o;
    Svf f;
    Mono b = render(0.3, [&](double t) {
        // A short 190 Hz tone body plus a longer band of noise.
        return vel * (0.5 * o.sine(190) * decay(t, 0.04) +
                      f.bandpass(rng.noise(), 2500, 0.7) * decay(t, 0.09));
    });
    return b;
}

Mono hat(Rng& rng, double vel, double length) {
    OnePole hp, hp2;
    // Renders four decay constants, by which point the level is under 2%.
    Mono b = render(length * 4, [&](double t) {
        // Two high-passes in series cut the low end more steeply than one.
        return vel * decay(t, length) * hp2.highpass(hp.highpass(rng.noise(), 6000), 6000);
    });
    return b;
}

Mono clap(Rng& rng, double vel) {
    Svf f;
    Mono b = render(0.3, [&](double t) {
        // Noise bursts 4 ms long every 11 ms during the first 35 ms (starting at 0, 11, 22 and 33
        // ms), then one smooth decaying tail.
        const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.035 ? 1 : 0;
        return vel * f.bandpass(rng.noise(), 1400, 1.2) *
               (t < 0.035 ? burst : decay(t - 0.035, 0.08));
    });
    return b;
}

Mono shaker(Rng& rng, double vel) {
    Svf f;
    Mono b = render(0.12, [&](double t) {
        // 10 ms fade-in, so the shaker's attack is softer than the hat's.
        return vel * std::min(1.0, t / 0.01) * decay(t, 0.03) * f.bandpass(rng.noise(), 7000, 1.5);
    });
    return b;
}

Mono rim(double vel) {
    Osc o, p;
    Mono b = render(0.08, [&](double t) {
        // A bright 1700 Hz sine and an 820 Hz square, gone within a few hundredths of a second.
        return vel * decay(t, 0.012) * (o.sine(1700) + 0.6 * p.square(820));
    });
    return b;
}

// ---------------------------------------------------------------------------------------------
// Harmony and melody

// A scale as semitone steps from the key's root.
using Scale = std::vector<int>;
// Seven steps each; Key::note wraps by the size of the scale.
const Scale kMajor{0, 2, 4, 5, 7, 9, 11};
const Scale kMinor{0, 2, 3, 5, 7, 8, 10};
const Scale kDorian{0, 2, 3, 5, 7, 9, 10};

struct Key {
    int root; // MIDI note of the tonic
    Scale scale;
    // The note of scale degree `deg` (0 = tonic, may be negative or above 6) from the root.
    int note(int deg) const {
        const int n = int(scale.size());
        // Division that rounds toward minus infinity, so negative degrees fall into the octave
        // below rather than toward zero.
        const int oct = deg >= 0 ? deg / n : -((-deg + n - 1) / n);
        return root + 12 * oct + scale[static_cast<std::size_t>(deg - oct * n)];
    }
};

// A chord: its root's scale degree and how many stacked thirds (3 = triad, 4 = seventh).
struct Chord {
    int degree;
    int size = 3;
    std::vector<int> notes(const Key& k, int octaveShift = 0) const {
        std::vector<int> out;
        // Stacked thirds are every second scale degree. In that key, Chord{5, 4} gives degrees 5,
        // 7, 9 and 11, which are notes 74, 77, 81 and 84.
        for (int i = 0; i < size; ++i)
            out.push_back(k.note(degree + 2 * i) + 12 * octaveShift);
        return out;
    }
    bool contains(const Key& k, int note) const {
        for (int n : notes(k))
            if ((note - n) % 12 == 0)
                return true;
        return false;
    }
};

// A melody of notes (start in beats, length in beats, MIDI note) over a phrase of chords, one
// chord per bar: chord tones on the strong beats, steps of the scale between them, a cell of
// rhythm per bar. Phrases are written once and then repeated with small changes, so a tune
// comes back as a listener expects.
struct Note {
    double start, length;
    int note;
    double vel;
};

std::vector<Note> writePhrase(Rng& rng, const Key& key, const std::vector<Chord>& chords,
                              int lowDeg, int highDeg, double density) {
    // Onsets in beats within a 4-beat bar, numbered 0 to 7 in order. Every cell starts on beat 0.
    static const std::vector<std::vector<double>> cells = {
        {0, 1, 2, 3},        {0, 1.5, 2, 3}, {0, 0.5, 1, 2, 3},     {0, 2, 2.5, 3},
        {0, 1, 1.5, 2.5, 3}, {0, 1.5, 3},    {0, 0.5, 1.5, 2, 2.5}, {0, 3},
    };
    std::vector<Note> out;
    // The line starts in the middle of the allowed degrees.
    int deg = (lowDeg + highDeg) / 2;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& cell = cells[static_cast<std::size_t>(
            density > 0.6 ? rng.below(7) : (rng.chance(0.5) ? 5 : rng.below(8)))];
        const bool last = bar + 1 == chords.size();
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const double beat = cell[i];
            const double next = i + 1 < cell.size() ? cell[i + 1] : 4.0;
            // Beats 0 and 2 are strong; 1.5 and 3 are not.
            const bool strong = std::fmod(beat, 2.0) == 0.0;
            if (strong || last) {
                // The nearest chord tone to where the line is.
                int best = deg, bestDist = 99;
                // Scans upward and replaces only on a strictly smaller distance, so on a tie the
                // lower degree is kept. If no chord tone lies in the range, the line stays where
                // it is.
                for (int d = lowDeg; d <= highDeg; ++d) {
                    if (chords[bar].contains(key, key.note(d)) && std::abs(d - deg) < bestDist) {
                        best = d;
                        bestDist = std::abs(d - deg);
                    }
                }
                deg = best;
            } else {
                // A step up or down, sometimes widened by two more degrees, then kept in range.
                deg += rng.chance(0.5) ? 1 : -1;
                if (rng.chance(0.2))
                    deg += rng.chance(0.5) ? 2 : -2;
                deg = std::clamp(deg, lowDeg, highDeg);
            }
            if (last && i + 1 == cell.size()) {
                // The phrase's final note lasts to the end of its bar, so it closes on a held
                // chord tone. The break then ends the cell.
                out.push_back({bar * 4.0 + beat, 4.0 - beat, key.note(deg), 0.8});
                break;
            }
            out.push_back(
                {bar * 4.0 + beat, (next - beat) * 0.9, key.note(deg), strong ? 0.85 : 0.7});
        }
    }
    return out;
}

// Takes the phrase by value, so the caller's copy stays unvaried and each call draws a fresh
// variation.
std::vector<Note> vary(Rng& rng, std::vector<Note> phrase, const Key& key) {
    for (auto& n : phrase) {
        if (rng.chance(0.15)) {
            // Move to the neighbouring note of the scale, keeping the rhythm.
            for (int d = -10; d < 20; ++d) {
                if (key.note(d) == n.note) {
                    n.note = key.note(d + (rng.chance(0.5) ? 1 : -1));
                    break;
                }
            }
        }
    }
    return phrase;
}

void playNotes(Loop& loop, const std::vector<Note>& notes, double atBeat, const Instrument& inst,
               double gain, double pan, double send) {
    // Note times are in beats from the phrase start; `atBeat` places the phrase in the loop, and
    // the beat length turns both times and lengths into seconds. Each note renders its own voice.
    for (const auto& n : notes)
        loop.add((atBeat + n.start) * loop.beat, inst(midiHz(n.note), n.length * loop.beat, n.vel),
                 gain, pan, send);
}

// ---------------------------------------------------------------------------------------------
// Mixing a loop down

// Reverb (four combs and two all-passes per side) and a ping-pong echo, each run twice round
// the loop so that the tails of the end continue into the beginning.
std::vector<float> finishLoop(Loop& loop, double echoBeats, double echoFeedback, double echoMix,
                              double roomMix) {
    const std::size_t n = loop.n;
    std::vector<double> wetL(n, 0), wetR(n, 0);
    // Echo of the send signal.
    {
        // Delay length in samples. The delay must be at least one sample, since the buffers are
        // indexed and wrapped by it.
        const auto d = static_cast<std::size_t>(echoBeats * loop.beat * kRate);
        std::vector<double> bl(d, 0), br(d, 0);
        std::size_t p = 0;
        // The first pass only fills the delay lines from the loop's end. The second pass writes
        // output, so the loop's start hears echoes of its end.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                const double outL = bl[p], outR = br[p];
                // The left line takes the right send and the right line's feedback, and the right
                // line the reverse, so each repeat crosses to the other side.
                bl[p] = loop.sendR[i] * 0.5 + outR * echoFeedback;
                br[p] = loop.sendL[i] * 0.5 + outL * echoFeedback;
                p = (p + 1) % d;
                if (pass == 1) {
                    wetL[i] += outL * echoMix;
                    wetR[i] += outR * echoMix;
                }
            }
        }
    }
    // Reverb.
    struct Comb {
        std::vector<double> buf;
        std::size_t p = 0;
        double store = 0;
        double run(double x) {
            const double y = buf[p];
            // Damping inside the feedback: a light low-pass of the comb's output, so high
            // frequencies die out faster in the tail.
            store = y * 0.8 + store * 0.2;
            // Feedback gain 0.84 sets how long the comb rings.
            buf[p] = x + store * 0.84;
            p = (p + 1) % buf.size();
            return y;
        }
    };
    struct AllPass {
        std::vector<double> buf;
        std::size_t p = 0;
        double run(double x) {
            const double b = buf[p];
            buf[p] = x + b * 0.5;
            p = (p + 1) % buf.size();
            // Feedback of 0.5 with the input subtracted at the output spreads echoes densely
            // without colouring the overall spectrum much.
            return b - x;
        }
    };
    // Comb and all-pass lengths in samples. The right side adds 23 samples to each, so the two
    // sides decorrelate into a wider stereo image.
    const std::size_t combLen[] = {1116, 1188, 1277, 1356};
    const std::size_t allLen[] = {556, 441};
    for (int side = 0; side < 2; ++side) {
        const std::vector<double>& in = side == 0 ? loop.sendL : loop.sendR;
        std::vector<double>& out = side == 0 ? wetL : wetR;
        std::vector<Comb> combs;
        std::vector<AllPass> alls;
        for (std::size_t len : combLen)
            combs.push_back({std::vector<double>(len + 23 * side, 0)});
        for (std::size_t len : allLen)
            alls.push_back({std::vector<double>(len + 23 * side, 0)});
        // Two passes for the same reason as the echo: the reverb's state at the loop's end carries
        // into its first samples.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                double acc = 0;
                for (auto& c : combs)
                    acc += c.run(in[i] * 0.03);
                for (auto& a : alls)
                    acc = a.run(acc);
                if (pass == 1)
                    out[i] += acc * roomMix;
            }
        }
    }
    // Starts at a tiny positive value so a silent loop does not divide by zero.
    double peak = 1e-9;
    for (std::size_t i = 0; i < n; ++i) {
        loop.l[i] += wetL[i];
        loop.r[i] += wetR[i];
        peak = std::max({peak, std::fabs(loop.l[i]), std::fabs(loop.r[i])});
    }
    // The loudest sample of either channel lands at 0.89 after scaling, regardless of how many
    // voices were stacked.
    const double g = 0.89 / peak;
    // Frames of left then right samples, the layout that writeMp3 hands to libsndfile.
    std::vector<float> interleaved(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        interleaved[2 * i] = float(loop.l[i] * g);
        interleaved[2 * i + 1] = float(loop.r[i] * g);
    }
    return interleaved;
}

// ---------------------------------------------------------------------------------------------
// The six tracks

// Drum hits of one bar, written as 16 steps: each pattern character is a step ('x' hit,
// 'o' soft hit, '.' rest).
void drumBar(Loop& loop, double barBeat, const char* pattern,
             const std::function<Mono(double)>& hit, double gain, double pan, double send,
             double swing = 0) {
    // Each step is a sixteenth (0.25 beat); a pattern shorter than 16 characters ends at its
    // terminator.
    for (int s = 0; s < 16 && pattern[s]; ++s) {
        if (pattern[s] == '.')
            continue;
        // Any character other than 'x' or '.' plays at half velocity.
        const double vel = pattern[s] == 'x' ? 1.0 : 0.5;
        // Swing delays odd steps by `swing` beats: with 0.08, step 1 lands at 0.33 beats instead
        // of 0.25.
        const double offset = (s % 2 == 1) ? swing : 0;
        loop.add((barBeat + s * 0.25 + offset) * loop.beat, hit(vel), gain, pan, send);
    }
}

// Chords held for a bar each, voiced around middle C.
void holdChords(Loop& loop, const Key& key, const std::vector<Chord>& chords, int fromBar, int bars,
                const Instrument& inst, double gain, double send, int octave = 0) {
    for (int b = 0; b < bars; ++b) {
        // Bars past the end of the progression wrap round it, so bar 9 of a 4-chord progression
        // uses chord 1.
        const Chord& c = chords[static_cast<std::size_t>((fromBar + b) % chords.size())];
        int i = 0;
        for (int note : c.notes(key, octave))
            loop.add((fromBar + b) * 4 * loop.beat, inst(midiHz(note), 4 * loop.beat * 0.98, 0.6),
                     gain, (i++ % 2 ? 0.3 : -0.3), send);
    }
}

void shoppingTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{65, kMajor}; // F major
    // Eight seventh chords; the first four carry phrase A and the last four phrase B.
    const std::vector<Chord> prog{{0, 4}, {5, 4}, {1, 4}, {4, 4}, {2, 4}, {5, 4}, {1, 4}, {4, 4}};
    // The shared Rng is drawn here first, before any drum noise, so phrase content depends only on
    // these calls.
    const auto phraseA = writePhrase(rng, key, {prog.begin(), prog.begin() + 4}, 7, 14, 0.5);
    const auto phraseB = writePhrase(rng, key, {prog.begin() + 4, prog.end()}, 8, 15, 0.7);
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 8)];
        // Bossa comping on the electric piano.
        for (double beat : {0.0, 1.5, 3.0}) {
            int i = 0;
            // Three stabs per bar, at beats 0, 1.5 and 3, with chord tones alternately panned.
            for (int note : c.notes(key))
                loop.add((at + beat) * loop.beat, epiano(midiHz(note), 0.9 * loop.beat, 0.55), 0.22,
                         i++ % 2 ? 0.25 : -0.25, 0.35);
        }
        // Root and fifth bass.
        const int root = key.note(c.degree) - 24;
        loop.add(at * loop.beat, bassRound(midiHz(root), 1.4 * loop.beat, 0.9), 0.5, 0, 0.05);
        loop.add((at + 1.5) * loop.beat, bassRound(midiHz(root + 7), 0.4 * loop.beat, 0.7), 0.45, 0,
                 0.05);
        loop.add((at + 2) * loop.beat, bassRound(midiHz(root + 7), 1.4 * loop.beat, 0.8), 0.45, 0,
                 0.05);
        loop.add((at + 3.5) * loop.beat, bassRound(midiHz(root), 0.4 * loop.beat, 0.7), 0.45, 0,
                 0.05);
        // The shaker, snare, hat and clap lambdas draw noise from the shared Rng in bar order, so
        // adding or removing any hit changes every later random choice in the track.
        drumBar(
            loop, at, "xoooxoooxoooxooo", [&](double v) { return shaker(rng, v); }, 0.12, 0.4, 0.1,
            0.08);
        drumBar(
            loop, at, "...x..x....x..x.", [](double v) { return rim(v); }, 0.1, -0.3, 0.2);
        drumBar(
            loop, at, "x.......x.......", [](double v) { return kick(v); }, 0.35, 0, 0);
        // The tune from the fifth bar on, then a rest before the loop comes round.
        const int section = bar / 8;
        // The tune starts on the first bar of each eight-bar section after the first, provided all
        // eight bars of A then B fit. With 40 bars it plays at bars 8, 16, 24 and 32; with 36
        // bars, bar 32 is skipped because 32 + 8 > 36.
        if (bar % 8 == 0 && section >= 1 && bar + 8 <= bars) {
            playNotes(loop, phraseA, at, flute, 0.28, 0.1, 0.5);
            // B starts 16 beats (four bars) after A; only the third section hears it varied.
            playNotes(loop, section == 2 ? vary(rng, phraseB, key) : phraseB, at + 16, flute, 0.28,
                      0.1, 0.5);
        }
    }
}

void synthwaveTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{57, kMinor}; // A minor
    const std::vector<Chord> prog{{0}, {5}, {2}, {6}};
    // Both tunes are written over the same four chords before any bar is placed.
    const auto tune = writePhrase(rng, key, prog, 7, 14, 0.6);
    const auto tune2 = writePhrase(rng, key, prog, 9, 16, 0.5);
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
        const int part = bar / 8; // 0 calm, 1 tune, 2 second tune, 3 tune again
        // Pads run through every bar.
        holdChords(loop, key, prog, bar, 1, pad, 0.18, 0.6);
        // Driving eighth-note bass.
        const int root = key.note(c.degree) - 24;
        // Eighths on the root, with the last eighth of each half-bar up an octave.
        for (int e = 0; e < 8; ++e)
            loop.add((at + e * 0.5) * loop.beat,
                     pluck(midiHz(root + (e % 4 == 3 ? 12 : 0)), 0.4 * loop.beat, 0.8), 0.35, 0,
                     0.05);
        // Sixteenth arpeggio over the chord.
        const auto notes = c.notes(key, 1);
        // Cycles through the three triad tones one octave up, jumping another octave on steps 6,
        // 7, 14 and 15.
        for (int s = 0; s < 16; ++s)
            loop.add((at + s * 0.25) * loop.beat,
                     pluck(midiHz(notes[static_cast<std::size_t>(s % 3)] + (s % 8 >= 6 ? 12 : 0)),
                           0.2 * loop.beat, 0.5),
                     part == 0 ? 0.07 : 0.11, (s % 2) ? 0.5 : -0.5, 0.4);
        drumBar(
            loop, at, "x...x...x...x...", [](double v) { return kick(v); }, 0.55, 0, 0);
        // Snare and hats come in halfway through the first eight bars and stay.
        if (part > 0 || bar % 8 >= 4) {
            drumBar(
                loop, at, "....x.......x...", [&](double v) { return snare(rng, v); }, 0.3, 0, 0.4);
            drumBar(
                loop, at, "o.x.o.x.o.x.o.x.", [&](double v) { return hat(rng, v, 0.025); }, 0.1,
                0.3, 0.1);
        }
        // Every four bars from part 1: part 2 uses the second tune, part 3 a fresh variation of
        // the first, and every other part the first.
        if (bar % 4 == 0 && part > 0)
            playNotes(loop, part == 2 ? tune2 : (part == 3 ? vary(rng, tune, key) : tune), at,
                      sawLead, 0.18, -0.1, 0.45);
    }
}

void chipTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{64, kMinor}; // E minor
    const std::vector<Chord> prog{{0}, {5}, {2}, {6}, {0}, {5}, {3}, {4}};
    // Three four-bar phrases: a and c2 over the first half of the progression, b over the second
    // half.
    const auto a = writePhrase(rng, key, {prog.begin(), prog.begin() + 4}, 3, 10, 0.8);
    const auto b = writePhrase(rng, key, {prog.begin() + 4, prog.end()}, 3, 11, 0.8);
    const auto c2 = writePhrase(rng, key, {prog.begin(), prog.begin() + 4}, 5, 12, 0.9);
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 8)];
        const int root = key.note(c.degree) - 24;
        // Eighth-note bass alternating root and fifth.
        for (int e = 0; e < 8; ++e)
            loop.add((at + e * 0.5) * loop.beat,
                     chipBass(midiHz(root + (e % 2 ? 7 : 0)), 0.4 * loop.beat, 0.9), 0.4, 0, 0);
        const auto notes = c.notes(key, 1);
        for (int s = 0; s < 16; ++s)
            loop.add((at + s * 0.25) * loop.beat,
                     chipLead(midiHz(notes[static_cast<std::size_t>(s % 3)]), 0.2 * loop.beat, 0.5),
                     0.08, 0.4, 0.1);
        drumBar(
            loop, at, "x.....x...x.....", [](double v) { return kick(v); }, 0.45, 0, 0);
        drumBar(
            loop, at, "....x.......x..o", [&](double v) { return snare(rng, v); }, 0.25, 0, 0.1);
        drumBar(
            loop, at, "x.x.x.x.x.x.x.x.", [&](double v) { return hat(rng, v, 0.015); }, 0.08, -0.3,
            0);
        // Four-bar sections numbered in a cycle of nine. Sections 0 and 4 rest the tune, 2 and 6
        // play b, 7 plays c2, 5 a variation of a, and the rest play a.
        const int section = (bar / 4) % 9;
        if (bar % 4 == 0 && section != 0 && section != 4) {
            const auto& tune = section == 2 || section == 6
                                   ? b
                                   : (section == 7 ? c2 : (section == 5 ? vary(rng, a, key) : a));
            playNotes(loop, tune, at, chipLead, 0.2, -0.1, 0.15);
        }
    }
}

void ambientTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{62, kMajor}; // D major
    const std::vector<Chord> prog{{0, 4}, {3, 4}, {5, 4}, {4, 4}};
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
        // Pads an octave below the other tracks' chords, with a heavy reverb send.
        holdChords(loop, key, prog, bar, 1, pad, 0.2, 0.8, -1);
        // One bass note held nearly the whole bar.
        loop.add(at * loop.beat, bassRound(midiHz(key.note(c.degree) - 24), 3.8 * loop.beat, 0.7),
                 0.35, 0, 0.1);
        // Sparse bell notes from the chord, drifting across the stereo field.
        for (double beat = 0; beat < 4; beat += 1) {
            // A bell on beat 1 nine times in ten, on other beats about half the time.
            if (!rng.chance(beat == 0 ? 0.9 : 0.45))
                continue;
            const auto notes = c.notes(key, 1);
            const int note = notes[static_cast<std::size_t>(rng.below(int(notes.size())))] +
                             (rng.chance(0.3) ? 12 : 0);
            // Half the bells are pushed an eighth late; the pan is random in [-0.7, 0.7).
            loop.add((at + beat + (rng.chance(0.5) ? 0.5 : 0)) * loop.beat,
                     bell(midiHz(note), 0.5, 0.6), 0.16, rng.noise() * 0.7, 0.9);
        }
        drumBar(
            loop, at, "x.........x.....", [](double v) { return kick(v * 0.6); }, 0.25, 0, 0.2);
    }
}

void technoTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{55, kMinor}; // G minor
    // The tonic repeats, so the progression stays on the root for two bars.
    const std::vector<Chord> prog{{0}, {0}, {5}, {6}};
    // A sixteenth bass line, written once: the root with octave and fifth jumps.
    std::vector<int> line(16);
    std::vector<bool> accent(16);
    for (int s = 0; s < 16; ++s) {
        const int pick = rng.below(6);
        // Picks 0 to 2 give an octave, a fifth or a minor seventh; picks 3 to 5 give the root, so
        // about half the steps sit on the root.
        line[static_cast<std::size_t>(s)] = pick == 0 ? 12 : (pick == 1 ? 7 : (pick == 2 ? 10 : 0));
        accent[static_cast<std::size_t>(s)] = rng.chance(0.35);
    }
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
        const int root = key.note(c.degree) - 24;
        const int part = bar / 8;
        for (int s = 0; s < 16; ++s) {
            // In the first eight bars, every other bar drops the bass on the beats, leaving room
            // for the kick.
            if (s % 4 == 0 && part == 0 && bar % 2 == 0)
                continue;
            loop.add((at + s * 0.25) * loop.beat,
                     bassAcid(midiHz(root + line[static_cast<std::size_t>(s)]), 0.2 * loop.beat,
                              accent[static_cast<std::size_t>(s)] ? 1.0 : 0.5 + 0.1 * part),
                     0.3, 0, 0.05);
        }
        drumBar(
            loop, at, "x...x...x...x...", [](double v) { return kick(v); }, 0.6, 0, 0);
        drumBar(
            loop, at, "..x...x...x...x.", [&](double v) { return hat(rng, v, 0.07); }, 0.12, 0.3,
            0.1);
        drumBar(
            loop, at, "oxoxoxoxoxoxoxox", [&](double v) { return hat(rng, v, 0.012); }, 0.06, -0.3,
            0);
        if (part >= 1)
            drumBar(
                loop, at, "....x.......x...", [&](double v) { return clap(rng, v); }, 0.3, 0, 0.3);
        // Chord stabs on the off-beats in the middle parts.
        if (part == 1 || part == 2) {
            // Chord stabs off the beat at 0.5, 2.5 and 3.25.
            for (double beat : {0.5, 2.5, 3.25}) {
                int i = 0;
                for (int note : c.notes(key, 0))
                    loop.add((at + beat) * loop.beat, pluck(midiHz(note), 0.25 * loop.beat, 0.8),
                             0.1, i++ % 2 ? 0.4 : -0.4, 0.6);
            }
        }
        if (part == 3)
            holdChords(loop, key, prog, bar, 1, pad, 0.15, 0.7);
    }
}

void funkTrack(Loop& loop, Rng& rng, int bars) {
    const Key key{62, kDorian}; // D dorian
    const std::vector<Chord> prog{{0, 4}, {3, 4}, {0, 4}, {4, 4}};
    const auto hook = writePhrase(rng, key, prog, 7, 13, 0.8);
    // Swing of 0.06 beat on odd sixteenths, shared by bass, clavs, snare and hats.
    const double swing = 0.06;
    const char* bassSteps = "x..x..x.x.x..x..";
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 4.0;
        const Chord& c = prog[static_cast<std::size_t>(bar % 4)];
        const int root = key.note(c.degree) - 24;
        for (int s = 0; s < 16; ++s) {
            if (bassSteps[s] != 'x')
                continue;
            // Step 6 jumps up an octave and step 13 to the minor seventh; the other hits are on
            // the root.
            const int note = root + (s == 6 ? 12 : (s == 13 ? 10 : 0));
            loop.add((at + s * 0.25 + (s % 2 ? swing : 0)) * loop.beat,
                     pluck(midiHz(note), 0.22 * loop.beat, 0.9), 0.4, 0, 0.05);
        }
        // Clav chords on the sixteenths between the beats.
        for (int s : {2, 5, 7, 10, 14}) {
            int i = 0;
            for (int note : c.notes(key, 0))
                loop.add((at + s * 0.25 + (s % 2 ? swing : 0)) * loop.beat,
                         clav(midiHz(note), 0.15 * loop.beat, 0.7), 0.08, i++ % 2 ? 0.5 : -0.2,
                         0.2);
        }
        drumBar(
            loop, at, "x......x..x.....", [](double v) { return kick(v); }, 0.5, 0, 0);
        drumBar(
            loop, at, "....x..o.o..x..o", [&](double v) { return snare(rng, v); }, 0.28, 0, 0.25,
            swing);
        drumBar(
            loop, at, "xoxoxoxoxoxoxoxo", [&](double v) { return hat(rng, v, 0.02); }, 0.08, 0.35,
            0.05, swing);
        // Four-bar parts: the hook plays on the first bar of each odd part, varied only in part 5.
        const int part = bar / 4;
        if (bar % 4 == 0 && part % 2 == 1)
            playNotes(loop, part == 5 ? vary(rng, hook, key) : hook, at, sawLead, 0.16, -0.2, 0.35);
        if (part == 4 || part == 5)
            holdChords(loop, key, prog, bar, 1, pad, 0.1, 0.6);
    }
}

// ---------------------------------------------------------------------------------------------
// Files

bool writeWav(const std::string& path, const Mono& samples) {
    // Zero-initialised info; only rate, channels and format are set for writing.
    SF_INFO info{};
    info.samplerate = ks::kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    // Converts to float; libsndfile maps [-1, 1] to 16-bit PCM. normalize has already kept every
    // sample within 0.85.
    std::vector<float> data(samples.begin(), samples.end());
    const auto frames = static_cast<sf_count_t>(data.size());
    // Succeeds only if every frame was written and the close succeeds; once opened, the file is
    // always closed.
    const bool ok = sf_writef_float(f, data.data(), frames) == frames;
    return sf_close(f) == 0 && ok;
}

bool writeMp3(const std::string& path, const std::vector<float>& interleaved) {
    SF_INFO info{};
    info.samplerate = ks::kSampleRate;
    info.channels = 2;
    // Needs a libsndfile built with MPEG encoding; otherwise sf_open fails and false is returned.
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    // Constant bitrate, with the compression level set just below.
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    double level = 0.6; // about 128 kbit/s
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    // A frame is one left/right pair, so the sample count is halved.
    const auto frames = static_cast<sf_count_t>(interleaved.size() / 2);
    const bool ok = sf_writef_float(f, interleaved.data(), frames) == frames;
    return sf_close(f) == 0 && ok;
}

using EffectMaker = Mono (*)(Rng&);
// Kept in the same order as ks::kEffects: make calls the maker at the index where a file name
// matched, and each maker reads its length from its own fixed index.
constexpr EffectMaker kEffectMakers[] = {captureBurst,  bounce,     errorBeep,
                                         shieldShimmer, turboSweep, chargedCrackle,
                                         longTailGlide, laserZap,   empBoom};
// Each track's composer and the echo (length in beats, feedback, level) and reverb level of its
// room.
struct TrackStyle {
    void (*compose)(Loop&, Rng&, int bars);
    double echoBeats, echoFeedback, echoMix, roomMix;
};
// Parallel to ks::kTracks by index, like the effect makers.
constexpr TrackStyle kTrackStyles[] = {
    {shoppingTrack, 0.75, 0.35, 0.25, 1.0}, {synthwaveTrack, 0.75, 0.4, 0.3, 0.8},
    {chipTrack, 0.5, 0.3, 0.2, 0.4},        {ambientTrack, 1.5, 0.5, 0.35, 1.6},
    {technoTrack, 0.75, 0.45, 0.25, 0.7},   {funkTrack, 0.5, 0.3, 0.2, 0.7},
};

std::vector<float> renderTrack(std::size_t i) {
    const ks::Track& track = ks::kTracks[i];
    const TrackStyle& style = kTrackStyles[i];
    // Each track has its own seed, so rendering one file alone gives the same result as rendering
    // all of them.
    Rng rng(100 + i);
    Loop loop(track.seconds(), track.beatsPerMinute);
    // The composer fills the dry and send buffers; finishLoop then adds echo and reverb and scales
    // the result.
    style.compose(loop, rng, track.bars);
    return finishLoop(loop, style.echoBeats, style.echoFeedback, style.echoMix, style.roomMix);
}

bool make(const std::string& folder, const std::string& name) {
    // Names are matched exactly against the listed files, effects before tracks.
    const std::string path = folder + "/" + name;
    for (std::size_t i = 0; i < ks::kEffects.size(); ++i) {
        if (name == ks::kEffects[i].file) {
            // Effects are seeded 1000 + index, apart from the tracks' 100 + index.
            Rng rng(1000 + i);
            Mono b = kEffectMakers[i](rng);
            // Pins the buffer to the listed length in samples before the level is set.
            b.resize(static_cast<std::size_t>(std::lround(ks::kEffects[i].seconds * kRate)));
            // Scaling happens after the fades, so the loudest sample is exactly 0.85.
            normalize(b, 0.85);
            return writeWav(path, b);
        }
    }
    for (std::size_t i = 0; i < ks::kTracks.size(); ++i) {
        if (name == ks::kTracks[i].file)
            return writeMp3(path, renderTrack(i));
    }
    // An unknown name is reported here and also counts as a failure in main.
    std::fprintf(stderr, "make_sounds: no sound is called %s\n", name.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds <folder> [file...]\n");
        // Exit code 2 for a usage error; 1 below for a file that could not be made.
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i)
        names.emplace_back(argv[i]);
    // With no names given, every effect is made, then every track.
    if (names.empty()) {
        for (const auto& e : ks::kEffects)
            names.emplace_back(e.file);
        for (const auto& t : ks::kTracks)
            names.emplace_back(t.file);
    }
    for (const auto& name : names) {
        // Stops at the first failure; names after it are not written.
        if (!make(folder, name)) {
            std::fprintf(stderr, "make_sounds: could not write %s/%s\n", folder.c_str(),
                         name.c_str());
            return 1;
        }
    }
    return 0;
}
