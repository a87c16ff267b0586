/*
 * Renders named sound effects from arithmetic alone, as 16-bit samples in a single channel.
 * SynthesiseSfx looks the name up in the Recipes table and calls its maker, which starts from a
 * silent float buffer and adds notes, filtered noise and motor buzz on top of one another. Makers
 * of loops render a little extra, fold it back over the start and rotate the result to a quiet
 * spot; Finish then fades the one-shots and scales everything to the recipe's peak. Randomness
 * comes from Rng objects with fixed seeds, so a name gives the same sound each time, but adding,
 * removing or reordering draws changes whatever follows them in that recipe.
 */
#include "tools/sound/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/sound/VoiceSynth.h"

namespace sound {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = float(kSampleRate);

using Buffer = std::vector<float>;
using Curve = std::function<float(float t)>;

// Rounds to the nearest sample, so the count for a sum of two times can differ by one from the sum
// of their counts. Seamless allows for this.
int Samples(float seconds) { return int(std::lround(seconds * kRate)); }

// A linear congruential generator that relies on unsigned arithmetic wrapping at 2^32. The
// multiplier is one more than a multiple of four and the increment is odd, so the state visits
// every 32-bit value before repeating.
struct Rng {
    std::uint32_t state;
    // Multiplying by an odd constant maps different seeds to different states and spreads
    // neighbours such as 1 and 2 far apart.
    explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        // Only the top 24 bits are used: the low bits of such a generator are the least random,
        // and 24 bits fit a float exactly. The result can be -1 but stays just below 1.
        return float(state >> 8) / float(1u << 24) * 2 - 1;
    }
    // From 0 up to but not including 1, which Glitter needs for its table index.
    float Unit() { return (Next() + 1) / 2; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

// A one-pole filter: each step moves y part of the way towards x, so it never overshoots. It
// remembers y between calls, so each signal needs its own instance, stepped once per sample.
struct LowPass {
    float y = 0;
    float Step(float x, float hz) {
        y += (1 - std::exp(-2 * kPi * hz / kRate)) * (x - y);
        return y;
    }
};

// A state-variable filter (trapezoidal, stable under fast sweeps): band pass
// with the centre and the sharpness free to change every sample.
struct BandPass {
    // The filter's memory, two integrators that start at rest. Samples must be fed in order, one
    // call for each.
    float ic1 = 0, ic2 = 0;
    float Step(float x, float hz, float q) {
        // The tangent grows without limit at half the sample rate, so the centre is held at 45 per
        // cent of the rate. The damping k is 1 / q, so q must not be zero.
        float g = std::tan(kPi * std::min(hz, kRate * 0.45f) / kRate), k = 1 / q;
        float a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        float v3 = x - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // This output is not divided by q, so the centre comes out about q times as loud: a
        // sharper band also needs its level reconsidered.
        return v1;
    }
};

float Smooth(float t) {
    // The clamp lets callers pass times well outside the ramp. Smooth(t / 0.05f) climbs for 50 ms
    // and then simply stays at 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A quick rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    // A zero attack never gets here, so it causes no division by zero.
    if (t < attack) return Smooth(t / attack);
    // At t = attack this is exp(0) = 1, the value the rise ends on, so the two halves meet without
    // a jump.
    return std::exp(-(t - attack) / decay);
}

// A hump over `length` seconds: silent at both ends.
float Hump(float t, float length, float power = 1) {
    // Past the end the sine turns negative, and pow gives NaN for a negative base with a
    // fractional power such as the 0.7 in CombStroke.
    if (t <= 0 || t >= length) return 0;
    return std::pow(std::sin(kPi * t / length), power);
}

// Note 69 is 440 Hz and twelve steps double the frequency, so note 81 is 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

// Samples outside the buffer are dropped, so sounds may run over its end. In GrowerEnd the last
// bell starts at 0.21 s and lasts 0.6 s in a buffer of 0.8 s.
void Add(Buffer& b, int i, float v) {
    if (i >= 0 && i < int(b.size())) b[std::size_t(i)] += v;
}

// A pitched note: `harmonics` are the amplitudes of the partials 1, 2, 3...;
// the frequency glides exponentially from f0 to f1 over `glide` seconds.
struct Tone {
    // Callers fill this struct by position, so reordering the fields would silently change the
    // sounds. An f1 of zero means no glide: the note stays at f0.
    float f0, f1 = 0, glide = 0.1f;
    float attack = 0.004f, decay = 0.2f, seconds = 0.5f, gain = 1;
    std::vector<float> harmonics{1};
    float vibrato = 0;         // depth, fraction of the pitch, at 6 Hz
    float partialStretch = 1;  // >1 spreads the partials like a bell or a spring
};

void Play(Buffer& b, float at, const Tone& n) {
    float f1 = n.f1 > 0 ? n.f1 : n.f0;
    int start = Samples(at), count = Samples(n.seconds);
    // Each partial adds up its own phase, because the frequency moves with glide and vibrato.
    // Computing the sine from f * t instead would make the phase jump as f changes. Doubles keep
    // the growing sums precise.
    std::vector<double> phase(n.harmonics.size(), 0.0);
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        // The exponent runs from 0 to 1 and then holds, so the pitch moves by equal ratios. PickUp
        // glides from 520 to 1040 Hz in 0.1 s and passes 735 Hz, not 780, at the halfway point.
        // The lower bound on glide prevents division by zero.
        float f = n.f0 * std::pow(f1 / n.f0, std::min(1.0f, t / std::max(1e-4f, n.glide)));
        f *= 1 + n.vibrato * std::sin(2 * kPi * 6 * t);
        float v = 0;
        for (std::size_t k = 0; k < n.harmonics.size(); ++k) {
            // With a stretch of 1.47 the second partial lies at 2 * 1.47 = 2.94 times the pitch,
            // and the third at 3 * 1.47 * 1.47 = 6.48 times.
            float partial = float(k + 1) * std::pow(n.partialStretch, float(k));
            // Partials above half the sample rate would fold back as false lower tones. With a
            // stretch of 1 or more the partials only rise with k, so the rest can be skipped too.
            if (f * partial > kRate * 0.45f) break;
            phase[k] += 2 * kPi * double(f * partial) / kRate;
            v += n.harmonics[k] * float(std::sin(phase[k]));
        }
        // A short release at the end so a cut note never clicks.
        float release = Smooth(float(count - i) / (0.005f * kRate));
        Add(b, start + i, v * n.gain * Envelope(t, n.attack, n.decay) * release);
    }
}

// Noise through a band pass whose centre follows `centre(t)`; `level(t)` shapes it.
void Noise(Buffer& b, float at, float seconds, Rng& rng, const Curve& centre, float q, const Curve& level) {
    // A new filter for each call, so bursts do not inherit ringing from one another.
    BandPass bp;
    int start = Samples(at), count = Samples(seconds);
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        // Draws one random number per sample from the caller's generator, so changing the length
        // of a burst also changes every random choice the recipe makes after it.
        Add(b, start + i, bp.Step(rng.Next(), centre(t), q) * level(t));
    }
}

Curve Fixed(float v) {
    return [v](float) { return v; };
}

// A sharp click: a few milliseconds of bright noise.
void Click(Buffer& b, float at, Rng& rng, float gain, float centre = 4000, float decay = 0.004f) {
    // Eight decay times are enough for the level to fall below a thousandth, so the burst ends
    // without an audible cut: the default 4 ms decay gives 32 ms.
    Noise(b, at, decay * 8, rng, Fixed(centre), 1.2f, [=](float t) { return gain * 3 * Envelope(t, 0.0005f, decay); });
}

// A motor's buzz: a band-limited sawtooth at `freq(t)` with a little grit.
void Buzz(Buffer& b, float at, float seconds, const Curve& freq, const Curve& level, float brightness, Rng& rng) {
    int start = Samples(at), count = Samples(seconds);
    // One phase drives all the harmonics, multiplied by k, so they stay locked together while the
    // pitch sweeps.
    double phase = 0;
    LowPass lp1, lp2;
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate, f = freq(t);
        phase += 2 * kPi * double(f) / kRate;
        float v = 0;
        // Harmonics stop at 5000 Hz or at the fortieth. A 150 Hz motor gets 33, while a 100 Hz one
        // would have 50 and is cut to 40. The floor of 20 Hz keeps the division sound at very low
        // pitches.
        int harmonics = std::min(40, int(5000 / std::max(f, 20.0f)));
        // Amplitudes of 1 / k are those of a sawtooth.
        for (int k = 1; k <= harmonics; ++k) v += float(std::sin(phase * k)) / float(k);
        v += rng.Next() * 0.25f;
        // Two one-pole filters in a row fall off twice as steeply as one. Here brightness is their
        // cutoff in Hz.
        v = lp2.Step(lp1.Step(v, brightness), brightness);
        Add(b, start + i, v * level(t));
    }
}

// A soft bell: harmonic partials that fade faster the higher they are.
void Bell(Buffer& b, float at, float freq, float gain, float decay = 0.5f) {
    // Partials 1 and 3 only, as the second amplitude is zero; the octave follows separately with a
    // shorter decay. The note lasts five decay times, when less than one per cent of it is left.
    Play(b, at, {freq, 0, 0.1f, 0.002f, decay, decay * 5, gain, {1, 0.0f, 0.35f}});
    Play(b, at, {freq * 2, 0, 0.1f, 0.002f, decay * 0.4f, decay * 2, gain * 0.4f, {1}});
    // At 4.2 times the pitch this lies off the harmonic series and dies quickest, which gives the
    // strike its metallic edge.
    Play(b, at, {freq * 4.2f, 0, 0.1f, 0.001f, decay * 0.15f, decay, gain * 0.15f, {1}});
}

// A wooden, marimba-like note.
void Mallet(Buffer& b, float at, float freq, float gain, float decay = 0.22f) {
    // The fourth partial, two octaves up, is the strongest overtone and the third is left out.
    Play(b, at, {freq, 0, 0.1f, 0.003f, decay, decay * 5, gain, {1, 0.12f, 0.0f, 0.22f}});
}

// The sparkle of magic: quick high bell pings on a bright pentatonic scale.
void Glitter(Buffer& b, float at, float seconds, float perSecond, float gain, Rng& rng) {
    const float scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
    // The count is rounded down: 0.3 s at 16 per second gives 4 pings. A count of zero skips the
    // loop, and with it the division by count.
    int count = int(seconds * perSecond);
    for (int i = 0; i < count; ++i) {
        // Each ping falls in the middle 80 per cent of its own equal slot, so the timing sounds
        // random but pings never bunch up or swap order.
        float t = at + seconds * (float(i) + rng.Range(0.1f, 0.9f)) / float(count);
        // Unit is below 1, so the index runs from 0 to 7, the last entry of the scale.
        Bell(b, t, Midi(scale[int(rng.Unit() * 7.99f)]), gain * rng.Range(0.5f, 1.0f), 0.08f);
    }
}

// A bubble: a sine whose pitch rises fast as it bursts.
void Pop(Buffer& b, float at, float freq, float gain) {
    // The glide takes 25 ms and the decay time is 18 ms, so most of the pitch rise is heard before
    // the bubble fades.
    Play(b, at, {freq, freq * 2.4f, 0.025f, 0.001f, 0.018f, 0.08f, gain, {1, 0.2f}});
}

// The loop of `length` seconds from a longer recording: the part after the
// loop's end is cross-faded over its start, which joins the end to the start.
Buffer Seamless(const Buffer& x, float length, float fade) {
    // The recording must hold at least n samples. The fade is limited to what lies beyond them,
    // which also absorbs a sample lost to rounding.
    int n = Samples(length), f = std::min(Samples(fade), int(x.size()) - n);
    Buffer y(x.begin(), x.begin() + n);
    for (int i = 0; i < f; ++i) {
        // Sine and cosine weights keep the summed power of unrelated noise constant through the
        // fade. At i = 0 the result is exactly x[n], the sample that followed x[n - 1] in the
        // recording, so the wrap from end to start is continuous.
        float w = float(i) / float(f) * kPi / 2;
        y[std::size_t(i)] = x[std::size_t(i)] * std::sin(w) + x[std::size_t(n + i)] * std::cos(w);
    }
    return y;
}

// For loops made of notes: the tails that ring past the end are added back
// onto the start, as if the loop had been playing before.
Buffer Wrapped(const Buffer& x, float length) {
    int n = Samples(length);
    Buffer y(x.begin(), x.begin() + n);
    // The modulo lets a tail longer than the loop wrap round more than once. Tails are added at
    // full level, unlike in Seamless, because here they are separate notes still ringing.
    for (std::size_t i = std::size_t(n); i < x.size(); ++i) y[(i - std::size_t(n)) % std::size_t(n)] += x[i];
    return y;
}

// Turns a seamless loop to start where it passes zero most quietly, within the
// first `within` seconds, so the file starts and ends near silence.
Buffer StartAtZero(Buffer y, float within) {
    // Rotating keeps all the samples in their circular order, so a loop sounds the same and only
    // its entry point moves. The input must already join end to start.
    std::size_t n = y.size(), best = 0;
    float quietest = 1e30f;
    for (std::size_t k = 0; k < std::min(n, std::size_t(Samples(within))); ++k) {
        // After the rotation sample k comes first and its predecessor last, so a small sum means
        // that both ends of the file are quiet. Adding n before the modulo makes k = 0 look at the
        // last sample.
        float around = std::fabs(y[k]) + std::fabs(y[(k + n - 1) % n]);
        if (around < quietest) quietest = around, best = k;
    }
    std::rotate(y.begin(), y.begin() + std::ptrdiff_t(best), y.end());
    return y;
}

// Scales to `peak` of full scale; one-shots get a few milliseconds of fade at both ends.
std::vector<std::int16_t> Finish(Buffer x, float peak, bool loop) {
    // Loops must skip the fades, which would be heard as a dip on every repeat.
    if (!loop) {
        // The fades shrink to fit a very short buffer. For an empty one they are zero and the
        // divisions below are never reached.
        int in = std::min(int(x.size()), Samples(0.002f)), out = std::min(int(x.size()), Samples(0.01f));
        for (int i = 0; i < in; ++i) x[std::size_t(i)] *= float(i) / float(in);
        for (int i = 0; i < out; ++i) x[x.size() - 1 - std::size_t(i)] *= float(i) / float(out);
    }
    // Measured after the fades, so the peak refers to what is actually heard. The small starting
    // value avoids dividing by zero for a silent buffer.
    float top = 1e-6f;
    for (float v : x) top = std::max(top, std::fabs(v));
    std::vector<std::int16_t> pcm;
    pcm.reserve(x.size());
    // The loudest sample lands on peak * 32767, about 26214 for a peak of 0.8. Gains inside a
    // recipe therefore only balance its layers against each other; the overall level is set by the
    // peak in the table.
    for (float v : x) pcm.push_back(std::int16_t(std::clamp(std::lround(v / top * peak * 32767), -32767L, 32767L)));
    return pcm;
}

// This length fixes the length of the sound, as Add never grows a buffer.
Buffer Silence(float seconds) { return Buffer(std::size_t(Samples(seconds)), 0.0f); }

// ---- Cutting ----

Buffer Snip(std::uint32_t seed, float pitch) {
    Rng rng(seed);
    Buffer b = Silence(0.24f);
    // The blades slide (a short swish), then meet with a bright metallic click.
    Noise(
        b, 0.0f, 0.07f, rng, [](float t) { return 2500 + t * 40000; }, 1.5f,
        [](float t) { return 0.25f * Hump(t, 0.07f); });
    Click(b, 0.06f, rng, 1.0f, 6000 * pitch);
    // The last two values are no vibrato and a stretch of 1.47, which pulls the partials away from
    // whole multiples so the blades ring like metal rather than a musical note.
    Play(b, 0.06f, {3100 * pitch, 0, 0.1f, 0.001f, 0.035f, 0.16f, 0.35f, {1, 0.5f, 0.2f}, 0, 1.47f});
    Click(b, 0.1f, rng, 0.35f, 3000 * pitch, 0.006f);
    return b;
}

// A buzzing loop of `seconds` whose pitch makes a whole number of cycles in it.
Buffer BuzzLoop(float freq, float seconds, float brightness, std::uint32_t seed, float grit) {
    Rng rng(seed);
    float fade = 0.08f;
    Buffer b = Silence(seconds + fade);
    // The pitch must fit the loop, as 125 Hz * 0.8 s = 100 cycles does, so that Seamless blends
    // two copies of the tone that are in step. The level swells exactly three times per loop for
    // the same reason.
    Buzz(
        b, 0, seconds + fade, Fixed(freq), [=](float t) { return 1 + 0.15f * std::sin(2 * kPi * 3 / seconds * t); },
        brightness, rng);
    Noise(b, 0, seconds + fade, rng, Fixed(4500), 0.8f, Fixed(grit));
    return StartAtZero(Seamless(b, seconds, fade), seconds);
}

Buffer MotorSwitch(float freq, bool on, float seconds, float brightness, std::uint32_t seed) {
    Rng rng(seed);
    Buffer b = Silence(seconds);
    // Switching on starts with the click; switching off puts it 80 ms before the end, when the
    // motor has nearly run down.
    Click(b, on ? 0.0f : seconds - 0.08f, rng, 0.6f, 2500, 0.006f);
    // Starting up, the pitch climbs from 35 per cent to full speed in the first 80 per cent of the
    // time; stopping, it falls towards 30 per cent. The table gives the clipper's start, loop and
    // end the same 100 Hz, so the pitch agrees where they meet.
    Buzz(
        b, on ? 0.01f : 0.0f, seconds - 0.01f,
        [=](float t) {
            return on ? freq * (0.35f + 0.65f * Smooth(t / (seconds * 0.8f))) : freq * (1 - 0.7f * Smooth(t / seconds));
        },
        [=](float t) { return on ? Smooth(t / 0.05f) : 1 - Smooth(t / (seconds - 0.01f)); }, brightness, rng);
    return b;
}

// ---- Comb, brush, towel ----

// One stroke of the comb: its teeth tick past the hair, swelling and fading.
Buffer CombStroke(std::uint32_t seed, float teethPerSecond) {
    Rng rng(seed);
    float length = 0.6f;
    Buffer b = Silence(length);
    // At 70 teeth per second the gap is about 14.3 ms, varied by 20 per cent either way so that
    // the ticks do not merge into a steady tone.
    for (float t = 0.02f; t < length - 0.02f; t += 1 / teethPerSecond * rng.Range(0.8f, 1.2f))
        Click(b, t, rng, 0.5f * Hump(t, length, 0.7f) * rng.Range(0.6f, 1.0f), rng.Range(3000, 5000), 0.0015f);
    Noise(b, 0, length, rng, Fixed(3500), 0.7f, [=](float t) { return 0.08f * Hump(t, length); });
    // The hump leaves both ends silent, so the stroke can repeat without a cross-fade and only
    // needs its starting point moved.
    return StartAtZero(b, 0.01f);
}

Buffer BrushStroke(std::uint32_t seed, float centre) {
    Rng rng(seed);
    float length = 0.7f;
    Buffer b = Silence(length);
    // The centre drifts from 80 to 120 per cent of its nominal value, from 2400 to 3600 Hz for the
    // 3000 Hz stroke.
    Noise(
        b, 0, length, rng, [=](float t) { return centre * (0.8f + 0.4f * t / length); }, 0.9f,
        [=](float t) { return 0.5f * Hump(t, length, 1.5f); });
    for (float t = 0.05f; t < length - 0.05f; t += rng.Range(0.004f, 0.012f))
        Click(b, t, rng, 0.12f * Hump(t, length), rng.Range(5000, 8000), 0.001f);
    return StartAtZero(b, 0.01f);
}

Buffer TowelRub() {
    Rng rng(7);
    float length = 1.6f, fade = 0.05f;
    Buffer b = Silence(length + fade);
    // Four rubs back and forth: soft, low cloth noise with a rougher middle.
    auto rub = [=](float t) { return std::pow(std::fabs(std::sin(kPi * 4 * t / length)), 1.3f); };
    // The absolute sine gives four humps of 0.4 s and is zero at 1.6 s, so the loop joins in the
    // pause between two rubs. The centre follows the same curve, from 700 Hz at each turn to 1600
    // Hz mid-rub.
    Noise(
        b, 0, length + fade, rng, [=](float t) { return 700 + 900 * rub(t); }, 0.6f,
        [=](float t) { return 0.9f * rub(t); });
    // Squaring the curve confines this rougher layer to the fastest part of each rub.
    Noise(b, 0, length + fade, rng, Fixed(2500), 1.0f, [=](float t) { return 0.25f * rub(t) * rub(t); });
    return StartAtZero(Seamless(b, length, fade), length);
}

// ---- Hair dryer ----

Buffer DryerLoop() {
    Rng rng(11);
    // The 6 Hz flutter makes 12 cycles in two seconds and the 150 Hz motor 300. A new length
    // should keep both whole, or the join will be heard.
    float length = 2.0f, fade = 0.1f;
    Buffer b = Silence(length + fade);
    // Rushing air with a gentle flutter, over the fan motor's hum.
    Noise(b, 0, length + fade, rng, Fixed(1400), 0.35f,
          [=](float t) { return 0.8f * (1 + 0.08f * std::sin(2 * kPi * 6 * t)); });
    Noise(b, 0, length + fade, rng, Fixed(5000), 0.7f, Fixed(0.15f));
    Buzz(b, 0, length + fade, Fixed(150), Fixed(0.25f), 1200, rng);
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer DryerSwitch(bool on) {
    Rng rng(on ? 12 : 13);
    float length = on ? 0.5f : 0.6f;
    Buffer b = Silence(length);
    // One ramp drives level, air and motor together. Switching on ends at 1400 Hz for the air and
    // 150 Hz for the motor, the values DryerLoop runs at; switching off starts from them.
    auto ramp = [=](float t) { return on ? Smooth(t / length) : 1 - Smooth(t / length); };
    Noise(
        b, 0, length, rng, [=](float t) { return 500 + 900 * ramp(t); }, 0.35f,
        [=](float t) { return 0.8f * ramp(t); });
    Buzz(
        b, 0, length, [=](float t) { return 40 + 110 * ramp(t); }, [=](float t) { return 0.3f * ramp(t); }, 1200, rng);
    return b;
}

Buffer Tap() {
    Rng rng(14);
    Buffer b = Silence(0.09f);
    // Starting 2 ms in keeps the attack clear of the fade-in that Finish applies to one-shots.
    Click(b, 0.002f, rng, 1.0f, 2200, 0.003f);
    Click(b, 0.03f, rng, 0.5f, 1600, 0.004f);
    return b;
}

// ---- Grower, colour, irons ----

Buffer GrowerLoop() {
    Rng rng(21);
    float length = 1.6f, fade = 0.15f;
    Buffer b = Silence(length + fade);
    // The pings are spread over the extra fade time as well, so Seamless has sparkle to blend into
    // the start. That makes int(1.75 * 14) = 24 of them.
    Glitter(b, 0, length + fade, 14, 0.5f, rng);
    Noise(b, 0, length + fade, rng, Fixed(7000), 1.0f,
          [=](float t) { return 0.08f * (1 + 0.5f * std::sin(2 * kPi * 2 / length * t)); });
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer GrowerEnd() {
    Buffer b = Silence(0.8f);
    const float notes[] = {96, 93, 91, 88};
    for (int i = 0; i < 4; ++i) Bell(b, 0.07f * float(i), Midi(notes[i]), 0.5f, 0.12f);
    return b;
}

Buffer ColorSpray() {
    Rng rng(31);
    Buffer b = Silence(0.6f);
    // "Psssht": a burst of fine spray with a soft start and a tapering end.
    Noise(
        b, 0, 0.6f, rng, [](float t) { return 5000 - 2000 * t; }, 0.6f,
        [](float t) { return Smooth(t / 0.03f) * std::exp(-t / 0.22f); });
    Click(b, 0.0f, rng, 0.3f, 1500, 0.005f);
    return b;
}

Buffer SteamLoop() {
    Rng rng(41);
    float length = 1.5f, fade = 0.1f;
    Buffer b = Silence(length + fade);
    Noise(b, 0, length + fade, rng, Fixed(6500), 0.8f,
          [=](float t) { return 0.6f * (1 + 0.25f * std::sin(2 * kPi * 2 / length * t)); });
    for (float t = 0.01f; t < length + fade; t += rng.Range(0.02f, 0.09f))
        Click(b, t, rng, 0.08f, rng.Range(3000, 7000), 0.002f);
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer SteamPuff(bool press) {
    Rng rng(press ? 42 : 43);
    // A press sweeps its noise up from 4000 to 8000 Hz, a release sweeps down from 7000 to 4000
    // Hz.
    float length = press ? 0.45f : 0.55f;
    Buffer b = Silence(length);
    // A press sizzles up to full steam; a release sighs away.
    Noise(
        b, 0, length, rng, [=](float t) { return press ? 4000 + 4000 * t / length : 7000 - 3000 * t / length; }, 0.8f,
        [=](float t) { return press ? Smooth(t / 0.04f) * std::exp(-t / 0.25f) : std::exp(-t / 0.15f); });
    Click(b, press ? 0.0f : 0.01f, rng, 0.4f, 2500, 0.004f);
    return b;
}

// ---- Braider, rubber band ----

Buffer BraidTwist(std::uint32_t seed, float pitch) {
    Rng rng(seed);
    // The centre rises with the square of time, from 600 to 1410 Hz at 0.3 s before the pitch
    // factor, so most of the climb comes late in the twist.
    Buffer b = Silence(0.32f);
    // "Zwip": twisting hair, rising.
    Noise(
        b, 0, 0.3f, rng, [=](float t) { return pitch * (600 + 9000 * t * t); }, 4,
        [](float t) { return 1.2f * Hump(t, 0.3f, 1.5f); });
    Play(b, 0.02f, {520 * pitch, 900 * pitch, 0.22f, 0.02f, 0.1f, 0.28f, 0.18f, {1, 0.3f}});
    Click(b, 0.27f, rng, 0.25f, 3500, 0.003f);
    return b;
}

// The braider's little motor, with a twisting wobble.
Buffer BraiderLoop(float freq, float wobble, std::uint32_t seed) {
    Rng rng(seed);
    // Over one second any whole-number pitch and wobble fit the loop exactly. The wobble averages
    // out over its full cycles, so a 190 Hz motor still makes 190 cycles.
    float length = 1.0f, fade = 0.06f;
    Buffer b = Silence(length + fade);
    Buzz(
        b, 0, length + fade, [=](float t) { return freq * (1 + 0.03f * std::sin(2 * kPi * wobble * t)); },
        [=](float t) { return 0.7f + 0.3f * std::sin(2 * kPi * wobble * t); }, 1800, rng);
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer RubberBand() {
    Rng rng(51);
    Buffer b = Silence(0.4f);
    Click(b, 0.0f, rng, 1.0f, 2000, 0.004f);
    // The band's twang: a stretched, wobbling low string.
    Play(b, 0.003f, {230, 175, 0.08f, 0.002f, 0.11f, 0.38f, 0.8f, {1, 0.6f, 0.4f, 0.2f}, 0.02f, 1.03f});
    return b;
}

// ---- Washing and foam ----

Buffer Squish(std::uint32_t seed, float length, float perSecond, bool loop) {
    Rng rng(seed);
    float fade = loop ? 0.08f : 0;
    Buffer b = Silence(length + fade);
    // Stopping 0.15 s before the end leaves room for a whole squelch of 0.14 s. At 7 per second
    // the gaps range from about 86 to 200 ms.
    for (float t = 0; t < length + fade - 0.15f; t += 1 / perSecond * rng.Range(0.6f, 1.4f)) {
        float from = rng.Range(300, 500), to = rng.Range(1100, 1700);
        Noise(
            b, t, 0.14f, rng, [=](float s) { return from + (to - from) * s / 0.14f; }, 5,
            [](float s) { return 2.0f * Envelope(s, 0.01f, 0.04f); });
        if (rng.Unit() < 0.5f) Pop(b, t + rng.Range(0.03f, 0.1f), rng.Range(700, 1300), 0.15f);
    }
    // Without looping there is no extra tail to blend, as fade was zero, and the buffer is
    // returned as it is.
    return loop ? StartAtZero(Seamless(b, length, fade), length) : b;
}

Buffer BubblesPop() {
    Rng rng(61);
    Buffer b = Silence(0.6f);
    for (float t : {0.0f, 0.09f, 0.16f, 0.27f, 0.4f}) Pop(b, t, rng.Range(500, 1300), rng.Range(0.6f, 1.0f));
    return b;
}

Buffer ShowerLoop() {
    Rng rng(71);
    float length = 2.0f, fade = 0.1f;
    Buffer b = Silence(length + fade);
    Noise(b, 0, length + fade, rng, Fixed(3000), 0.4f, Fixed(0.7f));
    Noise(b, 0, length + fade, rng, Fixed(800), 0.8f,
          [=](float t) { return 0.25f * (1 + 0.2f * std::sin(2 * kPi * 3 / length * t)); });
    // Small drops every 10 to 40 ms, each a quiet Pop, give the steady noise a watery grain.
    for (float t = 0; t < length + fade - 0.05f; t += rng.Range(0.01f, 0.04f)) Pop(b, t, rng.Range(1500, 3500), 0.05f);
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer ShowerSwitch(bool on) {
    Rng rng(on ? 72 : 73);
    Buffer b = Silence(0.5f);
    // The tap squeaks, then the water rushes in (or dies away with a last drip).
    Play(b, 0.0f, {on ? 1300.0f : 1500.0f, on ? 1600.0f : 1200.0f, 0.08f, 0.01f, 0.05f, 0.1f, 0.15f, {1, 0.4f, 0.2f}});
    Noise(b, 0.05f, 0.45f, rng, Fixed(2500), 0.4f,
          [=](float t) { return on ? 0.7f * Smooth(t / 0.3f) : 0.7f * std::exp(-t / 0.08f); });
    // The drip comes 0.28 s after the water starts to die away, when only about 3 per cent of it
    // is left, so it stands out alone.
    if (!on) Pop(b, 0.33f, 1400, 0.4f);
    return b;
}

Buffer CreamLoop() {
    Rng rng(81);
    float length = 1.2f, fade = 0.08f;
    Buffer b = Silence(length + fade);
    Noise(b, 0, length + fade, rng, Fixed(3000), 0.7f,
          [=](float t) { return 0.6f * (1 + 0.2f * std::sin(2 * kPi * 2 / length * t)); });
    for (float t = 0; t < length + fade - 0.05f; t += rng.Range(0.02f, 0.05f)) Pop(b, t, rng.Range(600, 1400), 0.08f);
    return StartAtZero(Seamless(b, length, fade), length);
}

Buffer CreamSwitch(bool on) {
    Rng rng(on ? 82 : 83);
    float length = on ? 0.3f : 0.4f;
    Buffer b = Silence(length);
    Click(b, 0.0f, rng, 0.5f, 1800, 0.005f);
    Noise(b, 0.01f, length - 0.01f, rng, Fixed(on ? 3500.0f : 2800.0f), 0.7f,
          [=](float t) { return on ? Smooth(t / 0.02f) * std::exp(-t / 0.1f) : std::exp(-t / 0.12f) * 0.6f; });
    return b;
}

Buffer GelSquirt() {
    Rng rng(91);
    // The centre rises from 300 Hz to 300 + 4500 * 0.15 = 975 Hz, then falls to 735 Hz. Both
    // formulas give 975 at 0.15 s; changing one without the other would make the sweep jump.
    Buffer b = Silence(0.45f);
    // A squelch: a sweeping, wet band of noise over a little rising blob.
    Noise(
        b, 0, 0.35f, rng, [](float t) { return t < 0.15f ? 300 + 4500 * t : 975 - 1200 * (t - 0.15f); }, 6,
        [](float t) { return 2.5f * Hump(t, 0.35f); });
    Play(b, 0.0f, {170, 330, 0.2f, 0.01f, 0.12f, 0.3f, 0.5f, {1, 0.3f}});
    Pop(b, 0.33f, 900, 0.5f);
    return b;
}

// ---- Pick-up, drop, UI ----

Buffer PickUp() {
    Buffer b = Silence(0.18f);
    Play(b, 0, {520, 1040, 0.1f, 0.003f, 0.06f, 0.18f, 0.8f, {1, 0.25f, 0.08f}});
    return b;
}

Buffer Drop() {
    Rng rng(101);
    Buffer b = Silence(0.25f);
    // The reverse of PickUp: the pitch falls from 700 to 300 Hz, with a low thud of noise under
    // it.
    Play(b, 0, {700, 300, 0.12f, 0.003f, 0.07f, 0.25f, 0.8f, {1, 0.2f}});
    Noise(b, 0, 0.1f, rng, Fixed(220), 0.7f, [](float t) { return 1.5f * Envelope(t, 0.002f, 0.025f); });
    return b;
}

Buffer ButtonTap() {
    Rng rng(111);
    Buffer b = Silence(0.1f);
    Click(b, 0, rng, 0.4f, 3000, 0.002f);
    Play(b, 0.002f, {1400, 1500, 0.03f, 0.002f, 0.025f, 0.09f, 0.8f, {1, 0.3f}});
    return b;
}

Buffer SlideWhoosh() {
    Rng rng(121);
    float length = 0.45f;
    Buffer b = Silence(length);
    Noise(
        b, 0, length, rng,
        [=](float t) {
            float u = t / length;
            // The power of 0.7 moves the brightest moment forward to about 0.17 s, ahead of the
            // loudest one at the middle, 0.225 s.
            return 500 + 3200 * std::sin(kPi * std::pow(u, 0.7f));
        },
        1.5f, [=](float t) { return Hump(t, length, 2); });
    return b;
}

Buffer Shutter() {
    Rng rng(131);
    Buffer b = Silence(0.3f);
    Click(b, 0.0f, rng, 1.0f, 3500, 0.004f);
    Play(b, 0.0f, {1800, 0, 0.1f, 0.001f, 0.012f, 0.05f, 0.3f, {1, 0.5f}});
    Noise(b, 0.015f, 0.08f, rng, Fixed(2000), 0.8f, [](float t) { return 0.5f * Envelope(t, 0.003f, 0.025f); });
    Click(b, 0.11f, rng, 0.8f, 2500, 0.005f);
    return b;
}

// The classic coin: a short note jumping up a fourth.
void CoinNotes(Buffer& b, float at, float transpose) {
    // Only the odd partials 1, 3, 5 and 7 sound, which gives a hollow, square-wave tone.
    const std::vector<float> bright{1, 0, 0.3f, 0, 0.15f, 0, 0.06f};
    // The long decay keeps this note loud until it is cut at 75 ms, exactly when the second
    // begins, so it reads as a jump and not as a chord.
    Play(b, at, {Midi(83 + transpose), 0, 0.1f, 0.002f, 0.5f, 0.075f, 0.5f, bright});
    Play(b, at + 0.075f, {Midi(88 + transpose), 0, 0.1f, 0.002f, 0.16f, 0.4f, 0.5f, bright});
}

Buffer Coin() {
    Buffer b = Silence(0.5f);
    CoinNotes(b, 0, 0);
    return b;
}

Buffer DoubleCoin() {
    Rng rng(141);
    Buffer b = Silence(0.8f);
    CoinNotes(b, 0, 0);
    // Raised by five semitones, the second coin starts on note 88, the one the first coin ended
    // on, so the two climb as one figure.
    CoinNotes(b, 0.16f, 5);
    Glitter(b, 0.3f, 0.3f, 16, 0.25f, rng);
    return b;
}

// A bright brassy note: strong low harmonics and a touch of vibrato.
void Brass(Buffer& b, float at, float note, float seconds, float gain) {
    // The decay time is 90 per cent of the length, so about a third of the level is still there
    // when the short release in Play closes the note.
    Play(b, at,
         {Midi(note), 0, 0.1f, 0.015f, seconds * 0.9f, seconds, gain, {1, 0.6f, 0.4f, 0.25f, 0.15f, 0.08f}, 0.006f});
}

Buffer LevelUp() {
    Rng rng(151);
    Buffer b = Silence(2.3f);
    // Four rising notes, 0.11 s apart, lead into the same four held together at 0.5 s over a low
    // root.
    const float rise[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Brass(b, 0.11f * float(i), rise[i], 0.2f, 0.5f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) Brass(b, 0.5f, n, 1.7f, 0.35f);
    Brass(b, 0.5f, 48, 1.6f, 0.35f);
    Glitter(b, 0.55f, 1.1f, 12, 0.3f, rng);
    return b;
}

Buffer Unlock() {
    Rng rng(161);
    Buffer b = Silence(1.4f);
    Bell(b, 0, Midi(79), 0.6f, 0.3f);
    // This bell would ring until 2.41 s. Add drops what lies beyond 1.4 s, and the 10 ms fade in
    // Finish smooths the cut.
    Bell(b, 0.16f, Midi(84), 0.6f, 0.45f);
    Bell(b, 0.16f, Midi(88), 0.45f, 0.45f);
    Glitter(b, 0.25f, 0.7f, 14, 0.2f, rng);
    return b;
}

Buffer PressPlay() {
    Buffer b = Silence(1.2f);
    const float notes[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) Mallet(b, 0.09f * float(i), Midi(notes[i]), 0.6f);
    Mallet(b, 0.42f, Midi(84), 0.7f, 0.4f);
    Mallet(b, 0.42f, Midi(76), 0.4f, 0.4f);
    Mallet(b, 0.42f, Midi(48), 0.5f, 0.3f);
    return b;
}

// ---- Loops for the salon ----

// Eight seconds at 120 beats a minute: four bars of C, A minor, F and G with a
// bouncy bass, off-beat chords, a little melody and a soft shaker.
Buffer MusicLoop() {
    Rng rng(171);
    constexpr float kBeat = 0.5f, kLength = 16 * kBeat;
    // The extra 1.5 s catches notes that ring past the last bar. The latest melody note starts at
    // 7.75 s and lasts 1.25 s, so it ends at 9 s; Wrapped then adds everything after 8 s to the
    // start.
    Buffer b = Silence(kLength + 1.5f);
    const float roots[4] = {48, 45, 41, 43};
    const float chords[4][3] = {{64, 67, 72}, {64, 69, 72}, {65, 69, 72}, {62, 67, 71}};
    // Melody in eighths; 0 is a rest.
    const float melody[4][8] = {{76, 79, 81, 79, 76, 0, 72, 74},
                                {76, 0, 81, 79, 76, 72, 74, 76},
                                {77, 81, 84, 81, 79, 0, 77, 76},
                                {74, 79, 83, 0, 86, 84, 83, 79}};
    for (int bar = 0; bar < 4; ++bar) {
        float start = float(bar) * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            float t = start + float(beat) * kBeat;
            // Odd beats drop an octave and the third beat goes up a fifth. With the octave added
            // in the next line, the first bar plays notes 60, 48, 67, 48.
            float bass = roots[bar] + (beat == 2 ? 7 : 0) - 12 * (beat % 2);
            Play(b, t, {Midi(bass + 12), 0, 0.1f, 0.005f, 0.25f, 0.45f, 0.45f, {1, 0.5f, 0.25f, 0.1f}});
            for (float n : chords[bar]) Mallet(b, t + kBeat / 2, Midi(n), 0.13f, 0.18f);
            // A soft kick on one and three.
            if (beat % 2 == 0) Play(b, t, {120, 45, 0.1f, 0.002f, 0.09f, 0.25f, 0.5f, {1}});
        }
        for (int e = 0; e < 8; ++e)
            if (melody[bar][e] > 0) Mallet(b, start + float(e) * kBeat / 2, Midi(melody[bar][e]), 0.3f, 0.25f);
    }
    // Thirty-two eighths of 0.25 s fill the loop, with those between the beats accented to push
    // the rhythm.
    for (int e = 0; e < 32; ++e)
        Noise(b, float(e) * kBeat / 2, 0.06f, rng, Fixed(8000), 1.0f,
              [e](float t) { return (e % 2 ? 0.35f : 0.18f) * Envelope(t, 0.002f, 0.015f); });
    // Searching only the first 50 ms keeps the first beat close to the start of the file.
    return StartAtZero(Wrapped(b, kLength), 0.05f);
}

// Twelve seconds of a busy salon far away: soft murmuring voices, a few
// distant clinks and snips, and the room's low hum.
Buffer Ambience() {
    Rng rng(181);
    constexpr float kLength = 12, kFade = 0.6f;
    Buffer b = Silence(kLength + kFade);
    for (int voice = 0; voice < 3; ++voice) {
        float pitch = rng.Range(130, 240);
        // Two resonances over a buzzing source imitate the vowels of speech, and the low pass
        // dulls them as distance would. Each voice has its own filters, phase and random pitch.
        BandPass f1, f2;
        LowPass far;
        double phase = 0;
        float syllablePhase = rng.Unit(), rate = rng.Range(3.5f, 5.5f), f1c = 600, f2c = 1400;
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Smooth clips the slow sine below to 0..1: silent through its negative half and full
            // once it passes a third. The three voices run at 0.13, 0.17 and 0.21 Hz with shifted
            // starts, so they do not pause together.
            float t = float(i) / kRate;
            // Phrases of a few seconds with pauses between them.
            float phrase = Smooth(std::sin(2 * kPi * (t * (0.13f + 0.04f * float(voice)) + float(voice) * 0.3f)) * 3);
            syllablePhase += rate / kRate;
            if (syllablePhase >= 1) {
                syllablePhase -= 1;
                // The new vowel is chosen just as the syllable's loudness passes through zero, so
                // the jump in the filter centres is not heard.
                f1c = rng.Range(350, 800), f2c = rng.Range(900, 2200);
            }
            float syllable = std::pow(std::sin(kPi * syllablePhase), 2);
            float f = pitch * (1 + 0.1f * std::sin(2 * kPi * 0.7f * t + float(voice)));
            phase += 2 * kPi * double(f) / kRate;
            float source =
                float(std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase)) + rng.Next() * 0.3f;
            float v = f1.Step(source, f1c, 3) + 0.5f * f2.Step(source, f2c, 4);
            b[i] += far.Step(v, 1800) * 0.35f * phrase * syllable;
        }
    }
    // Clinks and snips start only within the loop proper, but their ringing may run into the fade
    // and be blended over the start.
    for (float t = rng.Range(0.2f, 1.0f); t < kLength; t += rng.Range(1.2f, 2.8f)) {
        if (rng.Unit() < 0.6f)
            Bell(b, t, rng.Range(2200, 3600), 0.05f, 0.1f);
        else
            for (float s : {0.0f, 0.25f}) Click(b, t + s, rng, 0.05f, 5000, 0.003f);
    }
    Noise(b, 0, kLength + kFade, rng, Fixed(180), 0.7f, Fixed(0.2f));
    return StartAtZero(Seamless(b, kLength, kFade), kLength);
}

// The name is the lookup key and must be unique, as the first match wins. Set loop only for makers
// whose end already joins their start, because Finish then leaves out the fades. The peak is a
// fraction of full scale, up to 1.
struct Recipe {
    const char* name;
    bool loop;
    float peak;
    std::function<Buffer()> make;
};

const std::vector<Recipe>& Recipes() {
    // Built once, on the first call. The entries only hold functions, so nothing is rendered until
    // a maker is called.
    static const std::vector<Recipe> recipes = {
        {"scissors_snip_1", false, 0.8f, [] { return Snip(1, 1.0f); }},
        {"scissors_snip_2", false, 0.8f, [] { return Snip(2, 1.08f); }},
        {"scissors_snip_3", false, 0.8f, [] { return Snip(3, 0.93f); }},
        {"razor_buzz_1", true, 0.6f, [] { return BuzzLoop(125, 0.8f, 3200, 4, 0.5f); }},
        {"razor_buzz_2", true, 0.6f, [] { return BuzzLoop(135, 0.8f, 3600, 5, 0.6f); }},
        {"clipper_start", false, 0.7f, [] { return MotorSwitch(100, true, 0.35f, 2200, 6); }},
        {"clipper_loop", true, 0.6f, [] { return BuzzLoop(100, 1.0f, 2200, 7, 0.3f); }},
        {"clipper_end", false, 0.7f, [] { return MotorSwitch(100, false, 0.4f, 2200, 8); }},
        {"comb_stroke_1", true, 0.7f, [] { return CombStroke(9, 70); }},
        {"comb_stroke_2", true, 0.7f, [] { return CombStroke(10, 90); }},
        {"brush_stroke_1", true, 0.7f, [] { return BrushStroke(11, 3000); }},
        {"brush_stroke_2", true, 0.7f, [] { return BrushStroke(12, 3800); }},
        {"towel_rub_loop", true, 0.6f, TowelRub},
        {"hair_dryer_tap", false, 0.7f, Tap},
        {"hair_dryer_start", false, 0.6f, [] { return DryerSwitch(true); }},
        {"hair_dryer_loop", true, 0.6f, DryerLoop},
        {"hair_dryer_end", false, 0.6f, [] { return DryerSwitch(false); }},
        {"grower_sparkle_loop", true, 0.6f, GrowerLoop},
        {"grower_end", false, 0.6f, GrowerEnd},
        {"color_spray", false, 0.6f, ColorSpray},
        {"iron_steam_loop", true, 0.5f, SteamLoop},
        {"iron_press", false, 0.6f, [] { return SteamPuff(true); }},
        {"iron_end", false, 0.6f, [] { return SteamPuff(false); }},
        {"braid_twist_1", false, 0.7f, [] { return BraidTwist(13, 1.0f); }},
        {"braid_twist_2", false, 0.7f, [] { return BraidTwist(14, 1.2f); }},
        {"braider_start", false, 0.5f, [] { return MotorSwitch(190, true, 0.3f, 1800, 15); }},
        {"braider_loop_1", true, 0.5f, [] { return BraiderLoop(190, 4, 16); }},
        {"braider_loop_2", true, 0.5f, [] { return BraiderLoop(230, 6, 17); }},
        {"braider_end", false, 0.5f, [] { return MotorSwitch(190, false, 0.35f, 1800, 18); }},
        {"rubber_band_snap", false, 0.8f, RubberBand},
        {"shampoo_squish_loop", true, 0.6f, [] { return Squish(19, 1.6f, 7, true); }},
        {"bubbles_pop", false, 0.7f, BubblesPop},
        {"shower_start", false, 0.6f, [] { return ShowerSwitch(true); }},
        {"shower_loop", true, 0.5f, ShowerLoop},
        {"shower_end", false, 0.6f, [] { return ShowerSwitch(false); }},
        {"shaving_cream_start", false, 0.6f, [] { return CreamSwitch(true); }},
        {"shaving_cream_loop", true, 0.5f, CreamLoop},
        {"shaving_cream_end", false, 0.6f, [] { return CreamSwitch(false); }},
        {"gel_squirt", false, 0.7f, GelSquirt},
        {"pick_up", false, 0.7f, PickUp},
        {"drop", false, 0.7f, Drop},
        {"button_tap", false, 0.6f, ButtonTap},
        {"slide_screen", false, 0.5f, SlideWhoosh},
        {"camera_shutter", false, 0.8f, Shutter},
        {"coin", false, 0.6f, Coin},
        {"double_coin", false, 0.6f, DoubleCoin},
        {"level_up", false, 0.75f, LevelUp},
        {"unlock", false, 0.7f, Unlock},
        {"press_play", false, 0.7f, PressPlay},
        {"music_loop", true, 0.6f, MusicLoop},
        {"salon_ambience", true, 0.4f, Ambience},
    };
    return recipes;
}

}  // namespace

// Returns the names in table order without rendering any sound.
std::vector<std::string> SfxNames() {
    std::vector<std::string> names;
    for (const Recipe& r : Recipes()) names.push_back(r.name);
    return names;
}

// Renders afresh on every call and keeps nothing, so callers that need a sound repeatedly should
// hold on to the result.
std::vector<std::int16_t> SynthesiseSfx(const std::string& name) {
    for (const Recipe& r : Recipes())
        if (name == r.name) return Finish(r.make(), r.peak, r.loop);
    // An unknown name gives an empty vector, not an error.
    return {};
}

}  // namespace sound
