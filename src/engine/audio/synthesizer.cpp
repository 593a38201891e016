/*
 * Builds each effect as a recipe that layers short voices into one buffer and then levels and
 * fades it. A voice is a function of time that AddAt calls once per sample, in order, because its
 * oscillators and filters carry state. Make runs an effect recipe once in measuring mode to learn
 * its length, then hands the same recipe to the clip to render later. So a recipe's length must
 * not depend on rendered samples, and its noise must use fixed seeds to repeat. Tunes come from
 * the music generator, which reports their length separately.
 */
#include "engine/audio/synthesizer.h"

#include "engine/audio/music_generator.h"
#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

using namespace synth;
using Samples = std::vector<float>;

// Sample index to time, the reverse of synth::Seconds. It hides that name here, so calls that
// convert time to samples must be qualified; a bare Seconds(0.002f) would truncate to index 0.
float Seconds(int sample) { return static_cast<float>(sample) / kSampleRate; }

// While set, recipes only size their buffers: a clip's length is known without rendering it, so
// an effect can be rendered the first time its samples are wanted (never, with no audio device).
thread_local bool t_measuring = false;

/// Adds a function of time into the buffer from `start` seconds for `length` seconds.
void AddAt(Samples& out, float start, float length, const std::function<float(float)>& voice) {
    const int first = synth::Seconds(start);
    const int count = synth::Seconds(length);
    // The buffer only grows, so layers may overlap and come in any order, and the layer that ends
    // last sets the length. This must stay ahead of the measuring check, or measured lengths would
    // be 0.
    if (static_cast<int>(out.size()) < first + count) out.resize(first + count, 0.0f);
    if (t_measuring) return;
    for (int i = 0; i < count; ++i) out[first + i] += voice(Seconds(i));
}

Samples Finish(Samples s, float fadeOutSeconds = 0.01f) {
    // Levelling and fading leave the size alone, so a measuring run can skip them and still report
    // the right length.
    if (t_measuring) return s;
    // Layers are summed without regard to clipping, and their gains matter only relative to each
    // other, since this brings the peak to 0.8.
    Normalize(s, 0.8f);
    FadeEdges(s, synth::Seconds(0.002f), synth::Seconds(fadeOutSeconds));
    return s;
}

// A wet "bloop": a quick falling tone, then a lower gulp, with a splash of filtered noise.
Samples Eat() {
    Samples s;
    Oscillator pop(Wave::Sine);
    AddAt(s, 0.0f, 0.09f, [&](float t) {
        // Falls from 900 Hz towards 250; after 25 ms it is at about 489 Hz. The other recipes use
        // the same base-plus-decay shape for their drops.
        const float hz = 250.0f + 650.0f * std::exp(-t / 0.025f);
        return pop.Next(hz) * Percussive(t, 0.002f, 0.035f);
    });
    Oscillator gulp(Wave::Sine);
    Oscillator gulpEdge(Wave::Triangle);
    AddAt(s, 0.055f, 0.16f, [&](float t) {
        const float hz = 140.0f + 220.0f * std::exp(-t / 0.04f) + 60.0f * std::sin(t * 60.0f);
        return (gulp.Next(hz) + 0.25f * gulpEdge.Next(hz * 2.0f)) * Percussive(t, 0.006f, 0.05f) * 0.8f;
    });
    Noise noise(11);
    Svf splash;
    AddAt(s, 0.0f, 0.05f, [&](float t) {
        return splash.Process(noise.Next(), 1800.0f - 9000.0f * t, 2.0f).band * Percussive(t, 0.001f, 0.012f) * 0.5f;
    });
    return Finish(std::move(s), 0.02f);
}

// Two bright notes, the second ringing: B5 then E6.
Samples Coin() {
    Samples s;
    auto chime = [](float hz, float decay) {
        // The oscillators are captured by value in a mutable lambda, so the two notes do not share
        // phase or filter state.
        return [hz, decay, sq = Oscillator(Wave::Square, 0.5f), si = Oscillator(Wave::Sine),
                lp = OnePole()](float t) mutable {
            const float tone = 0.35f * sq.Next(hz) + 0.65f * si.Next(hz);
            return lp.LowPass(tone, 7000.0f) * Percussive(t, 0.002f, decay);
        };
    };
    AddAt(s, 0.0f, 0.09f, chime(987.77f, 0.06f));
    AddAt(s, 0.075f, 0.5f, chime(1318.51f, 0.14f));
    return Finish(std::move(s), 0.05f);
}

// A rising, wobbling sweep with sparkles on top.
Samples Booster() {
    Samples s;
    Oscillator saw(Wave::Saw);
    Oscillator square(Wave::Square, 0.3f);
    Svf filter;
    const float length = 0.7f;
    AddAt(s, 0.0f, length, [&](float t) {
        const float u = t / length;
        // Rises 2.6 octaves, from 220 to about 1334 Hz, with a 3% wobble 14 times a second.
        const float hz = 220.0f * std::exp2(2.6f * u) * (1.0f + 0.03f * SineTurns(t * 14.0f));
        const float tone = 0.6f * saw.Next(hz) + 0.4f * square.Next(hz * 1.005f);
        const float cut = std::min(hz * 4.0f, 12000.0f);
        // Held time plus release equals the layer's length, so the envelope reaches 0 just as the
        // layer ends.
        return filter.Process(tone, cut, 1.5f).low * Adsr(t, length - 0.15f, 0.02f, 0.1f, 0.85f, 0.15f);
    });
    Noise random(5);
    // The last sparkle starts at 0.55 s and ends at 0.67 s, inside the 0.7 s sweep, so the
    // sparkles do not lengthen the clip.
    for (int i = 0; i < 6; ++i) {
        const float at = 0.15f + 0.08f * i;
        const float hz = 1800.0f + 2400.0f * random.Uniform() + 300.0f * i;
        Oscillator o(Wave::Sine);
        AddAt(s, at, 0.12f, [&](float t) { return 0.18f * o.Next(hz) * Percussive(t, 0.002f, 0.03f); });
    }
    return Finish(std::move(s), 0.03f);
}

// A pop, then two tones that split apart under a whoosh.
Samples Clone() {
    Samples s;
    Oscillator pop(Wave::Sine);
    AddAt(s, 0.0f, 0.07f,
          [&](float t) { return pop.Next(200.0f + 500.0f * std::exp(-t / 0.02f)) * Percussive(t, 0.001f, 0.025f); });
    Oscillator up(Wave::Triangle);
    Oscillator down(Wave::Triangle);
    AddAt(s, 0.03f, 0.42f, [&](float t) {
        const float u = t / 0.42f;
        const float env = Adsr(t, 0.3f, 0.02f, 0.1f, 0.7f, 0.12f) * 0.45f;
        // Both tones start at 520 Hz and move 0.7 octave apart each way, to about 845 and 320 Hz.
        return env * (up.Next(520.0f * std::exp2(0.7f * u)) + down.Next(520.0f * std::exp2(-0.7f * u)));
    });
    Noise noise(21);
    Svf whoosh;
    AddAt(s, 0.02f, 0.45f, [&](float t) {
        const float u = t / 0.45f;
        const float env = std::sin(kPi * u);
        // The squared half sine swells from 0 to a peak at mid-layer and back, so the noise has no
        // audible edge.
        return whoosh.Process(noise.Next(), 500.0f + 4500.0f * u, 1.2f).band * env * env * 0.5f;
    });
    return Finish(std::move(s), 0.03f);
}

// A soft, round thud.
Samples Hit() {
    Samples s;
    Oscillator body(Wave::Sine);
    AddAt(s, 0.0f, 0.3f, [&](float t) {
        const float hz = 45.0f + 120.0f * std::exp(-t / 0.03f);
        // The tanh rounds off the loud start, adding harmonics to the sine; as the envelope
        // decays, it becomes nearly linear and the tone turns pure.
        return std::tanh(1.8f * body.Next(hz) * Percussive(t, 0.002f, 0.09f));
    });
    Noise noise(3);
    OnePole lp;
    AddAt(s, 0.0f, 0.08f,
          [&](float t) { return 0.7f * lp.LowPass(noise.Next(), 900.0f) * Percussive(t, 0.001f, 0.02f); });
    return Finish(std::move(s), 0.04f);
}

// A short, dry tick for buttons.
Samples Click() {
    Samples s;
    Oscillator a(Wave::Sine);
    Oscillator b(Wave::Sine);
    AddAt(s, 0.0f, 0.05f,
          [&](float t) { return (a.Next(1900.0f) + 0.5f * b.Next(3100.0f)) * Percussive(t, 0.0005f, 0.007f); });
    Noise noise(7);
    OnePole lp;
    AddAt(s, 0.0f, 0.01f, [&](float t) {
        // The noise is drawn once and used twice: subtracting its low-passed copy from the same
        // sample leaves the part above about 3 kHz.
        const float n = noise.Next();
        return 0.4f * (n - lp.LowPass(n, 3000.0f)) * Percussive(t, 0.0002f, 0.002f);
    });
    return Finish(std::move(s), 0.01f);
}

// A brassy note with an opening filter.
std::function<float(float)> Brass(float hz, float held, float gain) {
    // The two saws are detuned 0.3% each way, so they beat slowly: about 3 times a second for a
    // 523 Hz note. Adding hz to the cutoff keeps it above the note's fundamental however high the
    // note is.
    return [=, a = Oscillator(Wave::Saw), b = Oscillator(Wave::Saw), f = Svf()](float t) mutable {
        const float vib = 1.0f + (t > 0.15f ? 0.004f * SineTurns(t * 5.5f) : 0.0f);
        const float tone = 0.5f * (a.Next(hz * vib * 1.003f) + b.Next(hz * vib * 0.997f));
        const float cut = 700.0f + 3800.0f * std::min(t / 0.06f, 1.0f) * std::exp(-t / 0.6f) + hz;
        return gain * f.Process(tone, cut, 0.9f).low * Adsr(t, held, 0.015f, 0.15f, 0.75f, 0.12f);
    };
}

// A small FM bell.
std::function<float(float)> Sparkle(float hz, float gain) {
    return [=, mod = Oscillator(Wave::Sine), phase = 0.0f](float t) mutable {
        // The modulation depth dies away much faster than the loudness, so the note starts
        // metallic and ends as a plain sine. The phase is left to grow because SineTurns wraps it.
        const float index = 0.2f * std::exp(-t / 0.08f);
        phase += hz / kSampleRate;
        return gain * SineTurns(phase + index * mod.Next(hz * 3.5f)) * Percussive(t, 0.002f, 0.25f);
    };
}

// A rising fanfare over a glittering chord.
Samples Chest() {
    Samples s;
    const float notes[] = {60, 64, 67};
    // Each note sounds for 0.08 s plus a 0.12 s release, which fits in its 0.22 s slot. The chord
    // follows at 0.33 s, the next 0.11 s step.
    for (int i = 0; i < 3; ++i) AddAt(s, 0.11f * i, 0.22f, Brass(MidiToHz(notes[i]), 0.08f, 0.5f));
    for (float n : {72.0f, 76.0f, 79.0f}) AddAt(s, 0.33f, 1.0f, Brass(MidiToHz(n), 0.55f, 0.33f));
    AddAt(s, 0.33f, 1.0f, Brass(MidiToHz(48), 0.55f, 0.4f));
    const float glitter[] = {84, 88, 91, 96, 91, 96, 100};
    // The last bell starts at 0.8 s and runs 0.6 s, so it sets the clip's length of 1.4 s.
    for (int i = 0; i < 7; ++i) AddAt(s, 0.38f + 0.07f * i, 0.6f, Sparkle(MidiToHz(glitter[i]), 0.22f));
    return Finish(std::move(s), 0.1f);
}

// Vibrato begins after 0.2 s, so the short run notes in Win, over by 0.16 s, stay steady and only
// the held ones waver. Oscillator and filter live in the returned function, one set per note.
std::function<float(float)> ChipNote(float hz, float held, float gain, float duty = 0.5f) {
    return [=, o = Oscillator(Wave::Square, duty), lp = OnePole()](float t) mutable {
        const float vib = t > 0.2f ? 1.0f + 0.005f * SineTurns(t * 6.0f) : 1.0f;
        return gain * lp.LowPass(o.Next(hz * vib), 5000.0f) * Adsr(t, held, 0.004f, 0.08f, 0.6f, 0.08f);
    };
}

std::function<float(float)> BassNote(float hz, float held, float gain) {
    return [=, o = Oscillator(Wave::Triangle)](float t) mutable {
        return gain * o.Next(hz) * Adsr(t, held, 0.005f, 0.1f, 0.8f, 0.06f);
    };
}

// A happy jingle: an arpeggio up to a held major chord.
Samples Win() {
    Samples s;
    const float step = 0.11f;
    const float run[] = {67, 72, 76, 79, 84, 79};
    for (int i = 0; i < 6; ++i) AddAt(s, step * i, 0.25f, ChipNote(MidiToHz(run[i]), 0.08f, 0.45f));
    // The final chord lands at 0.66 s, one step after the last run note. The first three bass
    // notes fall on every second step, and the fourth joins the chord.
    const float end = step * 6;
    AddAt(s, end, 1.1f, ChipNote(MidiToHz(84), 0.8f, 0.45f));
    AddAt(s, end, 1.1f, ChipNote(MidiToHz(76), 0.8f, 0.25f, 0.25f));
    AddAt(s, end, 1.1f, ChipNote(MidiToHz(79), 0.8f, 0.25f, 0.25f));
    const float bass[] = {48, 55, 52, 48};
    for (int i = 0; i < 3; ++i) AddAt(s, step * 2 * i, 0.25f, BassNote(MidiToHz(bass[i]), 0.18f, 0.6f));
    AddAt(s, end, 1.0f, BassNote(MidiToHz(bass[3]), 0.8f, 0.6f));
    for (int i = 0; i < 4; ++i) AddAt(s, end + 0.05f * i, 0.5f, Sparkle(MidiToHz(96.0f + 4.0f * (i % 2)), 0.15f));
    return Finish(std::move(s), 0.1f);
}

// "Wah wah wah waaah": four falling trombone notes through a closing wah, the last one wobbling.
Samples Lose() {
    Samples s;
    const float notes[] = {58, 57, 56, 55};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float held = last ? 1.1f : 0.3f;
        const float hz = MidiToHz(notes[i]);
        // Layers last 0.45 s but start 0.42 s apart, so each release overlaps the next note
        // slightly.
        AddAt(s, 0.42f * i, held + 0.15f,
              [=, a = Oscillator(Wave::Saw), b = Oscillator(Wave::Square, 0.4f), f = Svf()](float t) mutable {
                  float pitch = hz;
                  // The exponent is in octaves: vibrato of 0.35 semitone either way is divided by
                  // 12, and the droop is 0.08 octave per second, about one semitone over the 1.1 s
                  // hold.
                  if (last) pitch *= std::exp2((t > 0.15f ? 0.35f * SineTurns(t * 5.0f) : 0.0f) / 12.0f - 0.08f * t);
                  const float tone = 0.7f * a.Next(pitch) + 0.3f * b.Next(pitch);
                  const float open = std::sin(kPi * std::min(t / (held + 0.1f), 1.0f));
                  const float cut = 350.0f + 1300.0f * open * (last ? 0.5f + 0.5f * SineTurns(t * 5.0f + 0.25f) : 1.0f);
                  return f.Process(tone, cut, 2.2f).low * Adsr(t, held, 0.03f, 0.1f, 0.8f, 0.15f);
              });
    }
    return Finish(std::move(s), 0.1f);
}

// The result is already levelled to 0.8 and faded, which matters to a caller that mixes it
// further.
Samples Beep(float hz, float length, float decay) {
    Samples s;
    Oscillator a(Wave::Sine);
    Oscillator b(Wave::Square, 0.5f);
    OnePole lp;
    AddAt(s, 0.0f, length, [&](float t) {
        const float tone = 0.7f * a.Next(hz) + 0.3f * lp.LowPass(b.Next(hz), 3000.0f);
        return tone * Percussive(t, 0.002f, decay);
    });
    return Finish(std::move(s), 0.02f);
}

Samples Countdown() { return Beep(880.0f, 0.16f, 0.05f); }

Samples CountdownGo() {
    Samples s = Beep(1760.0f, 0.5f, 0.14f);
    Samples fifth = Beep(1318.51f, 0.5f, 0.14f);
    // Both beeps must have the same length, as the loop indexes `fifth` by the size of `s`. The
    // sum can reach 0.8 + 0.6 * 0.8 = 1.28, so it is levelled again.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.6f * fifth[i];
    return Finish(std::move(s), 0.05f);
}

// A big gulp and a pleased grunt: a low falling chomp, then a short rising snort.
Samples PigEaten() {
    Samples s;
    Oscillator chomp(Wave::Sine);
    Oscillator edge(Wave::Triangle);
    AddAt(s, 0.0f, 0.28f, [&](float t) {
        const float hz = 90.0f + 420.0f * std::exp(-t / 0.05f);
        return (chomp.Next(hz) + 0.3f * edge.Next(hz * 2.0f)) * Percussive(t, 0.003f, 0.08f);
    });
    Noise noise(31);
    Svf crunch;
    AddAt(s, 0.0f, 0.12f, [&](float t) {
        return 0.6f * crunch.Process(noise.Next(), 1200.0f + 2000.0f * t, 1.5f).band * Percussive(t, 0.001f, 0.03f);
    });
    for (int i = 0; i < 2; ++i) {
        Oscillator snort(Wave::Saw);
        Svf nose;
        // Capturing the loop's locals by reference works because AddAt calls the voice before it
        // returns and does not keep it.
        AddAt(s, 0.3f + 0.13f * i, 0.11f, [&, i](float t) {
            const float hz = (i == 0 ? 180.0f : 230.0f) * (1.0f + 0.6f * t / 0.11f);
            // The half sine spans exactly the 0.11 s layer, so each snort starts and ends at
            // silence.
            return 0.5f * nose.Process(snort.Next(hz), 900.0f, 3.0f).band * std::sin(kPi * t / 0.11f);
        });
    }
    return Finish(std::move(s), 0.03f);
}

// Being swallowed: a squeal that slides down an octave and a half into a dull gulp.
Samples PlayerEaten() {
    Samples s;
    Oscillator squeal(Wave::Square, 0.35f);
    Svf tone;
    AddAt(s, 0.0f, 0.75f, [&](float t) {
        const float u = t / 0.75f;
        // Slides from 900 to about 318 Hz. The filter below follows at three times the pitch, so
        // the timbre stays alike as it falls.
        const float hz = 900.0f * std::exp2(-1.5f * u) * (1.0f + 0.02f * SineTurns(t * 9.0f));
        return 0.6f * tone.Process(squeal.Next(hz), hz * 3.0f, 1.2f).low * Adsr(t, 0.6f, 0.01f, 0.1f, 0.8f, 0.15f);
    });
    Oscillator gulp(Wave::Sine);
    AddAt(s, 0.7f, 0.35f, [&](float t) {
        const float hz = 70.0f + 160.0f * std::exp(-t / 0.05f);
        return gulp.Next(hz) * Percussive(t, 0.004f, 0.1f);
    });
    return Finish(std::move(s), 0.05f);
}

struct Recipe {
    const char* name;
    Samples (*make)();
};

// Make and ClipNames both read this table, so an entry here is all a new effect needs; its order
// is the order of the names.
constexpr Recipe kEffects[] = {
    {"eat", Eat},
    {"coin", Coin},
    {"booster", Booster},
    {"clone", Clone},
    {"hit", Hit},
    {"click", Click},
    {"chest", Chest},
    {"win", Win},
    {"lose", Lose},
    {"countdown", Countdown},
    {"countdown_go", CountdownGo},
    {"pig_eaten", PigEaten},
    {"player_eaten", PlayerEaten},
};

}  // namespace

const std::vector<std::string>& Synthesizer::ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : kEffects) n.emplace_back(r.name);
        for (const std::string& m : synth::MusicNames()) n.push_back(m);
        return n;
    }();
    return names;
}

bool Synthesizer::IsMusic(std::string_view name) {
    const auto& music = synth::MusicNames();
    return std::find(music.begin(), music.end(), name) != music.end();
}

// Effects are looked up before tunes, so an effect would win a shared name. The tune's function
// holds its own copy of the name, since the view's text may be gone when the tune is composed.
AudioClipPtr Synthesizer::Make(std::string_view name) {
    for (const Recipe& r : kEffects)
        if (name == r.name) {
            // The destructor clears the flag even if a recipe throws; left set, later renders on
            // this thread would come out silent.
            struct Measuring {
                Measuring() { t_measuring = true; }
                ~Measuring() { t_measuring = false; }
            };
            const std::size_t frames = [&] {
                const Measuring measuring;
                return r.make().size();
            }();
            return std::make_shared<const AudioClip>(std::string(name), kSampleRate, frames, r.make);
        }
    // A tune takes far longer to compose than every effect together: it is composed when first played.
    if (IsMusic(name))
        return std::make_shared<const AudioClip>(std::string(name), kSampleRate, synth::MusicLength(name),
                                                 [music = std::string(name)] { return synth::MakeMusic(music); });
    return nullptr;
}

}  // namespace engine
