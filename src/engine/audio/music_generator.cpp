/*
 * Composes the game's looping tunes in code, each from one entry of a style table and the noise
 * seeded by that entry. Compose lays melody, bass, chords and drums on a 16-step grid, and each
 * part asks the Loop for a rendered sound, which is cached there, and mixes it in at a step's
 * start. Sounds that run past the end wrap to the beginning, so the buffer can repeat without
 * cutting tails. The melody goes to a separate lead bus, which reaches the master only through
 * ApplyEcho, so the echo has to run after the melody and before Take. One Noise is passed through
 * all the parts in turn, so changing the order of the calls changes the sound.
 */
#include "engine/audio/music_generator.h"

#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace engine::synth {

namespace {

using Samples = std::vector<float>;

// The grouping into leads, basses and chords is only a guide: RenderNote plays any of these at any
// pitch. The one part that looks at the value is AddChords, which rolls the notes of a Strum.
enum class Inst {
    Pluck,
    Flute,
    SquareLead,
    Bell,
    SteelDrum,
    Chip,  // leads
    BassTriangle,
    BassSine,
    BassSaw,
    BassSquare,  // basses
    Pad,
    Stab,
    Organ,
    Arp,
    Strum,  // chords
};
// None marks an unused slot in a Style and makes AddDrumPart return at once. The numeric values
// feed the cache key in Loop::DrumHit.
enum class Drum { None, Kick, Snare, Hat, Shaker, Clap, Conga, Jingle, Rim };

// Sizes the chord list of every Style and the motif plan, so a change here means rewriting those
// tables as well.
constexpr int kBars = 8;
// The pattern strings in the table are written to this length. ParsePattern goes by the string's
// own length, so a longer melody, bass or chord pattern would spill into the next bar.
constexpr int kStepsPerBar = 16;

// The complete recipe for one tune. The table fills it by position, so adding or moving a field
// means editing every entry in the same order.
struct Style {
    const char* name;
    // Chords sit at this pitch, the bass 12 semitones below, melody and arpeggios 12 above. A root
    // of 60 puts them at 48, 60 and 72.
    int root;  // the key note near octave 3 (MIDI)
    bool minor;
    float bpm;
    float swing;                    // delay of the off-beat sixteenths, as a fraction of a step
    std::array<int, kBars> chords;  // scale degree of each bar's chord
    Inst lead;
    float leadGain;
    // Indexed by kMotifPlan, not by bar: entry 0 is heard in bars 0, 2 and 6, entry 4 only in the
    // last bar.
    std::array<const char*, 5> rhythms;  // melody motifs: 'x' note, '-' hold, '.' rest
    Inst bass;
    const char* bassLine;  // '1' root, '3' third, '5' fifth, '8' octave, 'l' fifth below, '-' hold, '.' rest
    Inst chordInst;
    const char* chordPart;  // 'x' whole chord, 'a' next arpeggio note, '-' hold, '.' rest
    float chordGain;
    // The slot, not the drum in it, decides the level and the closing fill, so a Rim in the snare
    // slot is mixed and rolled like a snare. Jingle in the hat slot is the one exception and gets
    // a higher gain.
    Drum kick, snare, hat, perc;
    const char* kickPart;
    const char* snarePart;
    const char* hatPart;
    const char* percPart;  // 'x' hit, 'h' high hit
    // Delay between repeats, in sixteenths; 3 steps at 120 bpm are 0.375 s. Zero for this or for
    // the feedback leaves the lead dry.
    float echoSteps;
    float echoFeedback;
    // Seeds both the melody choices and the noise used for rendering, so the same value gives the
    // same tune again.
    std::uint32_t seed;
};

// Which motif each bar plays: a statement, an answer, the statement again, a closing phrase.
constexpr std::array<int, kBars> kMotifPlan = {0, 1, 0, 2, 3, 1, 0, 4};

// Built on the first call and kept for the rest of the program, which lets Loop hold a plain
// reference to its Style. The order here is also the order of MusicNames.
const std::array<Style, 8>& Styles() {
    static const std::array<Style, 8> styles = {{
        {"music_farm",
         55,
         false,
         128.0f,
         0.22f,
         {0, 3, 0, 4, 0, 3, 4, 4},
         Inst::Pluck,
         0.55f,
         {"x-x-x-x-x---x-x-", "x-xxx-x-x-x-x---", "x---x-x-x-x-x-x-", "x-x-x-xxx-x-x---", "x-------x-------"},
         Inst::BassTriangle,
         "1-..l-..1-..l-..",
         Inst::Strum,
         "....x-......x-..",
         0.35f,
         Drum::Kick,
         Drum::Snare,
         Drum::Shaker,
         Drum::None,
         "x.......x.......",
         "....x.......x...",
         "x.x.x.x.x.x.x.x.",
         "................",
         3.0f,
         0.2f,
         101},
        {"music_park",
         53,
         false,
         116.0f,
         0.0f,
         {0, 5, 3, 4, 0, 5, 3, 4},
         Inst::Flute,
         0.5f,
         {"x---x-x-x-------", "x-x-x---x---x---", "x---x---x-x-x---", "x-x-x-x-x-------", "x-------x-------"},
         Inst::BassSine,
         "1-----5-1---3---",
         Inst::Pad,
         "x---------------",
         0.3f,
         Drum::Kick,
         Drum::Rim,
         Drum::Shaker,
         Drum::None,
         "x.......x.....x.",
         "....x.......x...",
         "..x...x...x...x.",
         "................",
         6.0f,
         0.3f,
         202},
        {"music_city",
         57,
         true,
         132.0f,
         0.0f,
         {0, 5, 2, 6, 0, 5, 2, 6},
         Inst::SquareLead,
         0.45f,
         {"x.x..x.x..x.x---", "x-.x-.x.x.x-x---", "..x.x.x...x.x.x.", "x.x..x.x..x.xxx-", "x-----x-x-------"},
         Inst::BassSaw,
         "1-.1..8.1-.1.8.5",
         Inst::Stab,
         "..x...x...x..x..",
         0.3f,
         Drum::Kick,
         Drum::Clap,
         Drum::Hat,
         Drum::Rim,
         "x...x...x...x...",
         "....x.......x...",
         "..x...x...x...x.",
         ".......x......x.",
         3.0f,
         0.3f,
         303},
        {"music_xmas",
         62,
         false,
         140.0f,
         0.0f,
         {0, 5, 1, 4, 0, 3, 1, 4},
         Inst::Bell,
         0.55f,
         {"x-x-x---x-x-x---", "x-x-x-x-x---x---", "x-x-x-x-x-x-x-x-", "x---x---x-------", "x-------x-------"},
         Inst::BassTriangle,
         "1---3---5---3---",
         Inst::Arp,
         "a.a.a.a.a.a.a.a.",
         0.25f,
         Drum::Kick,
         Drum::Snare,
         Drum::Jingle,
         Drum::None,
         "x.......x.......",
         "....x.......x...",
         "x.xxx.xxx.xxx.xx",
         "................",
         2.0f,
         0.25f,
         404},
        {"music_beach",
         48,
         false,
         124.0f,
         0.12f,
         {0, 0, 3, 3, 4, 4, 0, 4},
         Inst::SteelDrum,
         0.6f,
         {"x..x..x.x-x-x---", "x-x-..x.x..x..x.", "x..x..x.x.x.x---", "x.x.x..x..x.x---", "x-----x-x-------"},
         Inst::BassSine,
         "1..5..1.1..5..8.",
         Inst::Organ,
         "..x-..x-..x-..x-",
         0.25f,
         Drum::Kick,
         Drum::Rim,
         Drum::Shaker,
         Drum::Conga,
         "x.......x.......",
         "...x..x....x..x.",
         "xxxxxxxxxxxxxxxx",
         "x.hx.hx.x.hx.hx.",
         3.0f,
         0.25f,
         505},
        {"music_suburban",
         52,
         false,
         136.0f,
         0.0f,
         {0, 4, 5, 3, 0, 4, 5, 3},
         Inst::Chip,
         0.45f,
         {"x-x-x-x-x-x-x---", "x-xx-xx-x-x-x---", "x-x-x-x-xxx-x---", "x-x-x-x-x-x-x-x-", "x-------x---x---"},
         Inst::BassSquare,
         "1-1-1-1-1-1-8-5-",
         Inst::Arp,
         "aaaaaaaaaaaaaaaa",
         0.18f,
         Drum::Kick,
         Drum::Snare,
         Drum::Hat,
         Drum::None,
         "x.....x.x.......",
         "....x.......x...",
         "x.x.x.x.x.x.x.x.",
         "................",
         2.0f,
         0.2f,
         606},
        {"music_menu",
         58,
         false,
         120.0f,
         0.0f,
         {0, 3, 4, 0, 5, 3, 1, 4},
         Inst::Chip,
         0.4f,
         {"x---x-x-x---x---", "x-x-x-x-x-------", "x---x-x-x-x-x---", "x-x-x---x-x-x---", "x-------x-------"},
         Inst::BassTriangle,
         "1---5---1---5---",
         Inst::Pad,
         "x-------x-------",
         0.3f,
         Drum::Kick,
         Drum::Rim,
         Drum::Shaker,
         Drum::None,
         "x.......x.......",
         "....x.......x...",
         "..x...x...x...x.",
         "................",
         3.0f,
         0.3f,
         707},
        // The first-start comic: a storybook tune, bells over a soft arpeggio, ending home.
        {"music_comic",
         60,
         false,
         114.0f,
         0.12f,
         {0, 5, 3, 4, 0, 3, 4, 0},
         Inst::Bell,
         0.5f,
         {"x---x-x-x-------", "x-x-x-x-x---x---", "x---x---x-x-x---", "x-x-x---x-x-----", "x---------------"},
         Inst::BassSine,
         "1---5---1---5---",
         Inst::Arp,
         "a-a-a-a-a-a-a-a-",
         0.25f,
         Drum::Kick,
         Drum::Rim,
         Drum::Shaker,
         Drum::None,
         "x.......x.......",
         "....x.......x...",
         "..x...x...x...x.",
         "................",
         3.0f,
         0.35f,
         808},
    }};
    return styles;
}

// Semitone offsets of the seven degrees within one octave; DegreeToSemitones adds the octaves.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Division that rounds down for negative a as well, where plain / rounds towards zero; b must be
// positive. FloorDiv(-3, 7) is -((3 + 6) / 7) = -1, and FloorDiv(-7, 7) is also -1.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

/// Semitones above the key note of a scale degree (any integer; 7 is the octave).
int DegreeToSemitones(int degree, bool minor) {
    const auto& scale = minor ? kMinor : kMajor;
    // Rounding down keeps the index below within 0 to 6. Degree -3 in major gives octave -1 and
    // index 4, so 7 - 12 = -5 semitones; degree 9 gives octave 1 and index 2, so 4 + 12 = 16.
    const int octave = FloorDiv(degree, 7);
    return scale[degree - octave * 7] + 12 * octave;
}

/// One note rendered on its own, then mixed into the loop.
Samples RenderNote(Inst inst, float hz, float held, Noise& rng) {
    // Time rendered after the key is let go. Bell and SteelDrum take no notice of held in their
    // envelopes and just decay, so they get the longest tail to ring in.
    const float release = inst == Inst::Bell || inst == Inst::SteelDrum ? 0.6f : inst == Inst::Pad ? 0.35f : 0.08f;
    const int count = Seconds(held + release);
    Samples out(count);
    const float dt = 1.0f / kSampleRate;
    switch (inst) {
        case Inst::Pluck:
        case Inst::Strum: {
            // Karplus-Strong: a noise burst circulating in a damped delay line of one period.
            const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / hz)));
            // The period is a whole number of samples, so the string's pitch is the nearest one
            // that fits, while the triangle below runs at hz itself. The minimum of 2 keeps j and
            // next on different slots.
            Samples line(period);
            OnePole soft;
            // The burst is darkened before it circulates: a lower cutoff for the strum gives a
            // softer attack than the pluck.
            for (float& v : line) v = soft.LowPass(rng.Next(), inst == Inst::Strum ? 2500.0f : 5000.0f);
            const float damping = inst == Inst::Strum ? 0.994f : 0.9995f;
            // A triangle under the string gives the note body after the bright attack dies.
            Oscillator body(Wave::Triangle);
            const float bodyDecay = inst == Inst::Strum ? 0.08f : 0.3f;
            for (int i = 0, j = 0; i < count; ++i) {
                const int next = (j + 1) % period;
                const float y = line[j];
                // Averaging neighbours smooths the wave a little on each trip round the line, so
                // high partials die first. Damping is lost on top of that once per trip: after 100
                // trips 0.994 leaves about 0.55 and 0.9995 about 0.95, which is why a strum fades
                // sooner.
                line[j] = 0.5f * (line[j] + line[next]) * damping;
                j = next;
                const float t = i * dt;
                // The string has no envelope of its own to end it, so it is faded in a straight
                // line after held; with a release of 0.08 s the gate is at 0.5 after 0.04 s.
                const float gate = t < held ? 1.0f : std::max(0.0f, 1.0f - (t - held) / release);
                out[i] = (y + 0.5f * body.Next(hz) * Percussive(t, 0.003f, bodyDecay)) * gate;
            }
            break;
        }
        case Inst::Flute: {
            Oscillator o(Wave::Sine), o2(Wave::Sine), o3(Wave::Sine);
            OnePole breath;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                // Vibrato starts only once the note has spoken, so short notes stay steady. The
                // depth of 0.006 is about 10 cents either way, five times a second.
                const float vib = 1.0f + (t > 0.12f ? 0.006f * SineTurns(t * 5.0f) : 0.0f);
                const float f = hz * vib;
                const float tone = o.Next(f) + 0.15f * o2.Next(2 * f) + 0.05f * o3.Next(3 * f);
                out[i] =
                    (tone + 0.06f * breath.LowPass(rng.Next(), 2000.0f)) * Adsr(t, held, 0.04f, 0.1f, 0.8f, release);
            }
            break;
        }
        case Inst::SquareLead: {
            Oscillator a(Wave::Square, 0.25f), b(Wave::Square, 0.5f);
            Svf f;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                const float vib = 1.0f + (t > 0.15f ? 0.005f * SineTurns(t * 6.0f) : 0.0f);
                // The second square is 0.4% sharp, so the two drift in and out of phase and the
                // tone keeps moving.
                const float tone = 0.7f * a.Next(hz * vib) + 0.3f * b.Next(hz * vib * 1.004f);
                // The cutoff follows the pitch so high notes are not dulled, and starts brighter:
                // at 440 Hz it falls from 3820 Hz towards 1320 Hz.
                const float cut = hz * 3.0f + 2500.0f * std::exp(-t / 0.12f);
                out[i] = f.Process(tone, cut, 1.0f).low * Adsr(t, held, 0.005f, 0.15f, 0.6f, release);
            }
            break;
        }
        case Inst::Chip: {
            Oscillator a(Wave::Square, 0.5f);
            OnePole lp;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                const float vib = 1.0f + (t > 0.18f ? 0.006f * SineTurns(t * 6.5f) : 0.0f);
                out[i] = 0.6f * lp.LowPass(a.Next(hz * vib), 6000.0f) * Adsr(t, held, 0.003f, 0.06f, 0.7f, release);
            }
            break;
        }
        case Inst::Bell: {
            // FM glockenspiel: a bright inharmonic attack that settles into a pure tone.
            float phase = 0.0f;
            Oscillator mod(Wave::Sine);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                phase += hz * dt;
                // The modulation depth falls from 0.27 to 0.02 of a turn. The modulator at 3.5
                // times the pitch is what makes the attack inharmonic, so the clang goes with it.
                const float index = 0.25f * std::exp(-t / 0.06f) + 0.02f;
                out[i] = SineTurns(phase + index * mod.Next(hz * 3.5f)) * Percussive(t, 0.002f, 0.35f);
            }
            break;
        }
        case Inst::SteelDrum: {
            Oscillator p1(Wave::Sine), p2(Wave::Sine), p3(Wave::Sine);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                // Each strike starts 1.5% sharp and drops to pitch within a few hundredths of a
                // second.
                const float bend = 1.0f + 0.015f * std::exp(-t / 0.015f);
                const float f = hz * bend;
                // The higher a partial, the shorter its decay, so the note begins bright and ends
                // close to a plain sine.
                out[i] = p1.Next(f) * Percussive(t, 0.003f, 0.35f) +
                         0.5f * p2.Next(2.0f * f) * Percussive(t, 0.003f, 0.18f) +
                         0.25f * p3.Next(3.0f * f) * Percussive(t, 0.002f, 0.08f);
            }
            break;
        }
        case Inst::BassTriangle: {
            Oscillator o(Wave::Triangle), sub(Wave::Sine);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                out[i] = (0.8f * o.Next(hz) + 0.4f * sub.Next(hz)) * Adsr(t, held, 0.005f, 0.1f, 0.8f, release);
            }
            break;
        }
        case Inst::BassSine: {
            Oscillator o(Wave::Sine), o2(Wave::Sine);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                const float tone = o.Next(hz) + 0.3f * o2.Next(2.0f * hz);
                // The tanh rounds the wave and adds harmonics. The envelope is applied after it,
                // so the tone colour stays the same while the note fades.
                out[i] = std::tanh(1.4f * tone) * Adsr(t, held, 0.006f, 0.15f, 0.7f, release);
            }
            break;
        }
        case Inst::BassSaw: {
            Oscillator o(Wave::Saw);
            Svf f;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                // The filter closes from 1650 Hz to 250 Hz, which gives each note a plucked front.
                const float cut = 250.0f + 1400.0f * std::exp(-t / 0.07f);
                out[i] = f.Process(o.Next(hz), cut, 2.0f).low * Adsr(t, held, 0.004f, 0.1f, 0.8f, release);
            }
            break;
        }
        case Inst::BassSquare: {
            Oscillator o(Wave::Square, 0.5f);
            OnePole lp;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                out[i] = 0.7f * lp.LowPass(o.Next(hz), 1100.0f) * Adsr(t, held, 0.004f, 0.08f, 0.8f, release);
            }
            break;
        }
        case Inst::Pad: {
            Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Triangle);
            OnePole lp1, lp2;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                // Two saws detuned by 0.4% either way beat against each other, and the triangle
                // adds the octave below. The two low-passes in series cut the saws' buzz more
                // steeply than one would; each keeps its own state, so they cannot share an
                // object.
                const float tone = a.Next(hz * 1.004f) + b.Next(hz * 0.996f) + c.Next(hz * 0.5f);
                out[i] =
                    0.5f * lp2.LowPass(lp1.LowPass(tone, 1300.0f), 1300.0f) * Adsr(t, held, 0.15f, 0.3f, 0.7f, release);
            }
            break;
        }
        case Inst::Stab: {
            Oscillator a(Wave::Saw), b(Wave::Saw);
            Svf f;
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                // A fast sweep from 3600 Hz to 600 Hz, with the low sustain level below, makes a
                // chord hit that stays short even on a long note.
                const float cut = 600.0f + 3000.0f * std::exp(-t / 0.05f);
                const float tone = 0.5f * (a.Next(hz * 1.003f) + b.Next(hz * 0.997f));
                out[i] = f.Process(tone, cut, 1.2f).low * Adsr(t, held, 0.003f, 0.12f, 0.3f, release);
            }
            break;
        }
        case Inst::Organ: {
            Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Sine);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                const float tone = a.Next(hz) + 0.6f * b.Next(2.0f * hz) + 0.3f * c.Next(3.0f * hz);
                out[i] = 0.5f * tone * Adsr(t, held, 0.005f, 0.05f, 0.8f, release);
            }
            break;
        }
        case Inst::Arp: {
            Oscillator o(Wave::Triangle);
            for (int i = 0; i < count; ++i) {
                const float t = i * dt;
                out[i] = o.Next(hz) * Adsr(t, held, 0.002f, 0.08f, 0.4f, release);
            }
            break;
        }
    }
    // Each instrument's loudness is set by its part's gain, whatever its raw level.
    Normalize(out, 1.0f);
    return out;
}

// Seconds to render for each drum. None gives 0, though AddDrumPart returns before asking for it.
float DrumLength(Drum drum) {
    switch (drum) {
        case Drum::Kick:
            return 0.35f;
        case Drum::Snare:
            return 0.25f;
        case Drum::Hat:
            return 0.08f;
        case Drum::Shaker:
            return 0.1f;
        case Drum::Clap:
            return 0.25f;
        case Drum::Conga:
            return 0.25f;
        case Drum::Jingle:
            return 0.15f;
        case Drum::Rim:
            return 0.05f;
        case Drum::None:
            break;
    }
    return 0.0f;
}

// Renders a single hit at full level, with filters and oscillators starting fresh each time. Only
// Conga listens to high, which moves it from 220 to 330 Hz; for the others it changes no setting.
Samples RenderDrum(Drum drum, bool high, Noise& rng) {
    const float dt = 1.0f / kSampleRate;
    Samples out(Seconds(DrumLength(drum)));
    const int n = static_cast<int>(out.size());
    Svf f;
    OnePole lp;
    Oscillator o(Wave::Sine);
    switch (drum) {
        case Drum::None:
            break;
        case Drum::Kick:
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                // The pitch dives from 158 Hz to 48 Hz, which is heard as the thump. The short
                // noise burst added below is the click of the beater.
                const float hz = 48.0f + 110.0f * std::exp(-t / 0.035f);
                out[i] = std::tanh(1.5f * o.Next(hz) * Percussive(t, 0.001f, 0.12f)) +
                         0.3f * rng.Next() * Percussive(t, 0.0005f, 0.002f);
            }
            break;
        case Drum::Snare: {
            Oscillator tone(Wave::Triangle);
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                const auto band = f.Process(rng.Next(), 3000.0f, 0.7f);
                out[i] = (0.6f * band.band + 0.4f * band.high) * Percussive(t, 0.001f, 0.07f) +
                         0.5f * tone.Next(185.0f) * Percussive(t, 0.001f, 0.04f);
            }
            break;
        }
        case Drum::Hat:
            for (int i = 0; i < n; ++i)
                out[i] = f.Process(rng.Next(), 8000.0f, 0.8f).high * Percussive(i * dt, 0.0005f, 0.02f);
            break;
        case Drum::Shaker:
            for (int i = 0; i < n; ++i)
                out[i] = f.Process(rng.Next(), 6500.0f, 1.2f).band * Percussive(i * dt, 0.008f, 0.03f);
            break;
        case Drum::Clap:
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                // Three bursts at 0, 9 and 18 ms stand for hands that do not land together. Only
                // the last has a long decay, and it carries the tail.
                const float bursts = Percussive(t, 0.0005f, 0.004f) + Percussive(t - 0.009f, 0.0005f, 0.004f) +
                                     Percussive(t - 0.018f, 0.0005f, 0.08f);
                out[i] = f.Process(rng.Next(), 1400.0f, 1.0f).band * bursts * 1.5f;
            }
            break;
        case Drum::Conga: {
            const float base = high ? 330.0f : 220.0f;
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                out[i] = o.Next(base * (1.0f + 0.12f * std::exp(-t / 0.01f))) * Percussive(t, 0.001f, 0.09f) +
                         0.2f * rng.Next() * Percussive(t, 0.0005f, 0.003f);
            }
            break;
        }
        case Drum::Jingle: {
            const float bells[] = {5200.0f, 6700.0f, 7900.0f, 9300.0f};
            // Random starting phases keep the four bells from all rising together at the first
            // sample.
            float phases[4] = {rng.Uniform(), rng.Uniform(), rng.Uniform(), rng.Uniform()};
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                float ring = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    phases[k] += bells[k] * dt;
                    ring += SineTurns(phases[k]);
                }
                // A second, weaker shake 12 ms after the first gives the rattle of loose bells.
                const float shake = Percussive(t, 0.002f, 0.03f) + 0.6f * Percussive(t - 0.012f, 0.002f, 0.04f);
                out[i] = 0.25f * ring * (0.6f + 0.4f * lp.LowPass(rng.Next(), 3000.0f)) * shake;
            }
            break;
        }
        case Drum::Rim:
            for (int i = 0; i < n; ++i) {
                const float t = i * dt;
                out[i] = (0.6f * o.Next(1700.0f) + 0.4f * f.Process(rng.Next(), 2500.0f, 2.0f).band) *
                         Percussive(t, 0.0005f, 0.012f);
            }
            break;
    }
    Normalize(out, 1.0f);
    return out;
}

// The buffers of one tune while it is composed, with the caches of its rendered sounds. The Style
// is held by reference and must outlive the Loop. Call Take last, since it moves the master buffer
// out.
class Loop {
public:
    Loop(const Style& style) : m_style(style) {
        m_samplesPerStep = SamplesPerStep(style);
        m_length = LengthOf(style);
        m_master.assign(m_length, 0.0f);
        m_lead.assign(m_length, 0.0f);
    }

    // Four steps make a beat: 120 bpm gives 0.125 s a step and 16 s for the 128 steps of the loop.
    static double SamplesPerStep(const Style& style) { return kSampleRate * 60.0 / style.bpm / 4.0; }
    static int LengthOf(const Style& style) {
        return static_cast<int>(std::lround(SamplesPerStep(style) * kBars * kStepsPerBar));
    }

    int length() const { return m_length; }
    double stepSeconds() const { return m_samplesPerStep / kSampleRate; }

    // Each start is worked out from step 0 in double and rounded once, so rounding errors do not
    // add up along the loop. Only steps 2, 6, 10 and 14 of a bar are delayed by the swing; at 128
    // bpm a swing of 0.22 moves them about 26 ms.
    int StepStart(int step) const {
        double at = step * m_samplesPerStep;
        if (step % 4 == 2) at += m_style.swing * m_samplesPerStep;
        return static_cast<int>(std::lround(at));
    }

    /// Mixes a rendered sound in from `start`, wrapping past the end to the beginning.
    void Mix(const Samples& sound, int start, float gain, bool onLead = false) {
        Samples& bus = onLead ? m_lead : m_master;
        // A start beyond the end is brought back into the loop, as with a strum rolled past the
        // last step. It must not be negative, because % would keep the sign and index before the
        // buffer.
        int at = start % m_length;
        for (float v : sound) {
            bus[at] += v * gain;
            if (++at == m_length) at = 0;
        }
    }

    /// A feedback echo on the lead, run round the loop until it settles, so its tail also wraps.
    void ApplyEcho(float delaySteps, float feedback) {
        const int delay = static_cast<int>(std::lround(delaySteps * m_samplesPerStep)) % m_length;
        // Even with no echo the lead has to be added to the master here, or the melody would be
        // missing.
        if (delay <= 0 || feedback <= 0.0f) {
            for (int i = 0; i < m_length; ++i) m_master[i] += m_lead[i];
            return;
        }
        Samples wet(m_length, 0.0f);
        // On the first pass the opening samples read a wet buffer that is still zero at its end;
        // later passes read the real tail there. Each pass assigns instead of adding, so the
        // repeats do not grow, and a feedback below 1 makes them die out.
        for (int pass = 0; pass < 4; ++pass)
            for (int i = 0; i < m_length; ++i) {
                const int from = (i - delay + m_length) % m_length;
                wet[i] = feedback * (m_lead[from] + wet[from]);
            }
        // The dry lead stays at full level and the repeats come in under it: with a feedback of
        // 0.3 the first is at 0.6 * 0.3 = 0.18 of the note, the second at 0.054.
        for (int i = 0; i < m_length; ++i) m_master[i] += m_lead[i] + 0.6f * wet[i];
    }

    Samples Take() { return std::move(m_master); }

    /// Notes and drum hits repeat a lot: each distinct one is rendered once.
    const Samples& Note(Inst inst, int midi, int lengthSteps, Noise& rng) {
        // Instrument, pitch and length each have their own bits, so two different notes cannot
        // share a key. The pitch is kept to 8 bits, enough for the MIDI range of 0 to 127.
        const std::uint64_t key =
            (std::uint64_t(inst) << 40) | (std::uint64_t(midi & 0xff) << 32) | std::uint32_t(lengthSteps);
        auto it = m_notes.find(key);
        if (it != m_notes.end()) return it->second;
        const float hz = MidiToHz(static_cast<float>(midi));
        // A note sounds for 85% of its steps, which leaves a small gap before the next one. Two
        // steps at 120 bpm are 0.25 s, held for 0.2125 s.
        const float held = static_cast<float>(lengthSteps * stepSeconds() * 0.85);
        // The random generator is used only when a sound is first rendered. The returned reference
        // stays valid as more notes are added, because a std::map does not move its elements.
        return m_notes.emplace(key, RenderNote(inst, hz, held, rng)).first->second;
    }
    const Samples& DrumHit(Drum drum, bool high, Noise& rng) {
        // High and low hits are cached apart: Conga, with the value 6, has the keys 12 and 13.
        const int key = static_cast<int>(drum) * 2 + (high ? 1 : 0);
        auto it = m_drums.find(key);
        if (it != m_drums.end()) return it->second;
        return m_drums.emplace(key, RenderDrum(drum, high, rng)).first->second;
    }

private:
    const Style& m_style;
    double m_samplesPerStep;
    int m_length;
    Samples m_master;
    Samples m_lead;
    std::map<std::uint64_t, Samples> m_notes;
    std::map<int, Samples> m_drums;
};

// One onset: its step within the bar, which also finds its character in the pattern again, and its
// length in steps.
struct Event {
    int step;
    int length;
};

/// Onsets of a 16-step pattern with their lengths in steps ('x' starts, '-' holds).
std::vector<Event> ParsePattern(const char* pattern) {
    std::vector<Event> events;
    const int n = static_cast<int>(std::strlen(pattern));
    for (int i = 0; i < n; ++i) {
        // Any character other than these two starts an event, which is how the digits of a bass
        // line work too. A '-' with no note before it counts as a rest. "x-..l-.." gives {0, 2}
        // and {4, 2}.
        if (pattern[i] == '-' || pattern[i] == '.') continue;
        int length = 1;
        while (i + length < n && pattern[i + length] == '-') ++length;
        events.push_back({i, length});
    }
    return events;
}

// Moves a scale degree to the closest root, third or fifth of the chord, in any octave. No degree
// is more than one step from such a tone, so the result differs from target by at most 1.
int NearestChordTone(int target, int chord, Noise& rng) {
    int best = target;
    int bestDistance = 1 << 20;
    for (int d = target - 4; d <= target + 4; ++d) {
        const int rel = ((d - chord) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4) continue;
        // Doubling the distance leaves room for a random bit that can only decide between equally
        // near tones. For chord 0 and target 3, degrees 2 and 4 both score 2 or 3; the lower is
        // met first and wins unless it draws 3 and the upper 2.
        const int distance = std::abs(d - target) * 2 + static_cast<int>(rng.NextInt() & 1u);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

// A random walk over scale degrees: notes on the beat leap and settle on a chord tone, the others
// move by small steps. The degree carries over from bar to bar, except where motif 0 restarts it.
void AddMelody(Loop& loop, const Style& style, Noise& rng) {
    const int melodyRoot = style.root + 12;
    constexpr int kLow = 0;
    constexpr int kHigh = 10;
    int degree = 4;
    for (int bar = 0; bar < kBars; ++bar) {
        const int motif = kMotifPlan[bar];
        const int chord = style.chords[bar];
        // The same motif replays the same choices, so its shape repeats over a new chord.
        Noise choices(style.seed * 7919u + static_cast<std::uint32_t>(motif) * 104729u + 1u);
        if (motif == 0) degree = 4;
        for (const Event& e : ParsePattern(style.rhythms[motif])) {
            const bool strong = e.step % 4 == 0;
            if (strong) {
                static constexpr int kLeaps[] = {-2, -1, 0, 1, 2, 3, -3, 1};
                degree = NearestChordTone(degree + kLeaps[choices.NextInt() % 8], chord, choices);
            } else {
                static constexpr int kSteps[] = {-1, 1, -1, 1, 2, -2, 0, 1};
                degree += kSteps[choices.NextInt() % 8];
            }
            // A degree outside 0 to 10 is folded back by the amount it overshot, so -2 becomes 2
            // and 12 becomes 8. The largest leap is 3 and the snap adds at most 1, so one fold is
            // always enough.
            if (degree < kLow) degree = kLow + (kLow - degree);
            if (degree > kHigh) degree = kHigh - (degree - kHigh);
            const int step = bar * kStepsPerBar + e.step;
            const int midi = melodyRoot + DegreeToSemitones(degree, style.minor);
            // Loudness is drawn from the shared generator and not from choices, so it varies when
            // a motif returns without disturbing the choice of notes.
            const float velocity = (strong ? 1.0f : 0.8f) * (0.92f + 0.08f * rng.Uniform());
            loop.Mix(loop.Note(style.lead, midi, e.length, rng), loop.StepStart(step), 1.5f * style.leadGain * velocity,
                     true);
        }
    }
}

// Plays the same line in every bar, moved to that bar's chord. In music_farm (root 55) bar 1 has
// chord 3, so '1' is 43 + 5 = 48 and 'l' is degree 0, note 43.
void AddBass(Loop& loop, const Style& style, Noise& rng) {
    const int bassRoot = style.root - 12;
    const std::vector<Event> events = ParsePattern(style.bassLine);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = style.chords[bar];
        for (const Event& e : events) {
            int offset = 0;
            switch (style.bassLine[e.step]) {
                case '3':
                    offset = 2;
                    break;
                case '5':
                    offset = 4;
                    break;
                case '8':
                    offset = 7;
                    break;
                case 'l':
                    // Three degrees below the chord root is its fifth, an octave down.
                    offset = -3;
                    break;
                default:
                    offset = 0;
                    break;
            }
            const int midi = bassRoot + DegreeToSemitones(chord + offset, style.minor);
            loop.Mix(loop.Note(style.bass, midi, e.length, rng), loop.StepStart(bar * kStepsPerBar + e.step), 0.36f);
        }
    }
}

// Plays either whole triads or one arpeggio note for each event, as the pattern's character says.
// Chord 3 in music_farm is degrees 3, 5 and 7, so notes 60, 64 and 67.
void AddChords(Loop& loop, const Style& style, Noise& rng) {
    const int chordRoot = style.root;
    const std::vector<Event> events = ParsePattern(style.chordPart);
    // Runs on across bar lines, so the six-note figure need not start with the bar: with eight
    // notes to a bar, the second bar begins at 8 % 6 = 2, the chord's fifth.
    int arpIndex = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = style.chords[bar];
        for (const Event& e : events) {
            const int step = bar * kStepsPerBar + e.step;
            if (style.chordPart[e.step] == 'a') {
                static constexpr int kArp[] = {0, 2, 4, 7, 4, 2};
                const int degree = chord + kArp[arpIndex++ % 6];
                const int midi = chordRoot + 12 + DegreeToSemitones(degree, style.minor);
                loop.Mix(loop.Note(style.chordInst, midi, e.length, rng), loop.StepStart(step), style.chordGain);
                continue;
            }
            for (int tone : {0, 2, 4}) {
                const int midi = chordRoot + DegreeToSemitones(chord + tone, style.minor);
                // A strum rolls its strings a few milliseconds apart.
                const int roll = style.chordInst == Inst::Strum ? Seconds(0.008f) * tone / 2 : 0;
                loop.Mix(loop.Note(style.chordInst, midi, e.length, rng), loop.StepStart(step) + roll, style.chordGain);
            }
        }
    }
}

// Repeats one bar of hits through the whole loop, louder on the beat, with a little random
// variation in level.
void AddDrumPart(Loop& loop, Drum drum, const char* part, float gain, Noise& rng, bool fill = false) {
    if (drum == Drum::None) return;
    for (int bar = 0; bar < kBars; ++bar) {
        // Stops at the end of a short pattern, leaving the rest of the bar silent; characters
        // beyond the 16th are not read.
        for (int i = 0; i < kStepsPerBar && part[i]; ++i) {
            const char c = part[i];
            if (c != 'x' && c != 'h') continue;
            const float accent = i % 4 == 0 ? 1.0f : 0.75f;
            loop.Mix(loop.DrumHit(drum, c == 'h', rng), loop.StepStart(bar * kStepsPerBar + i),
                     gain * accent * (0.9f + 0.1f * rng.Uniform()));
        }
    }
    // The last bar rolls into the top of the loop.
    if (fill)
        for (int i = 13; i < kStepsPerBar; ++i)
            loop.Mix(loop.DrumHit(drum, false, rng), loop.StepStart((kBars - 1) * kStepsPerBar + i),
                     gain * (0.5f + 0.15f * (i - 13)));
}

// Renders one tune from nothing. The gains passed here set the balance between the drums; the
// overall level is fixed at the end, so scaling every part alike would make little difference.
Samples Compose(const Style& style) {
    Loop loop(style);
    Noise rng(style.seed);
    AddMelody(loop, style, rng);
    AddBass(loop, style, rng);
    AddChords(loop, style, rng);
    AddDrumPart(loop, style.kick, style.kickPart, 0.42f, rng);
    AddDrumPart(loop, style.snare, style.snarePart, 0.3f, rng, true);
    AddDrumPart(loop, style.hat, style.hatPart, style.hat == Drum::Jingle ? 0.2f : 0.12f, rng);
    AddDrumPart(loop, style.perc, style.percPart, 0.22f, rng);
    loop.ApplyEcho(style.echoSteps, style.echoFeedback);
    Samples out = loop.Take();
    // Every tune at about the same loudness: level by RMS, round off the drum peaks, then
    // bring the peak to 0.8.
    double energy = 0.0;
    for (float v : out) energy += double(v) * v;
    const float rms = static_cast<float>(std::sqrt(energy / std::max<std::size_t>(out.size(), 1)));
    // Near silence is left alone, since dividing by its RMS would blow it up. With an RMS of 0.11
    // the gain is 2: a quiet 0.05 becomes about 0.0995, almost the full doubling, while 0.4
    // becomes 0.8 * tanh(1) = 0.61 and not 0.8.
    if (rms > 1e-6f)
        for (float& v : out) v = std::tanh(v * (0.22f / rms) / 0.8f) * 0.8f;
    Normalize(out, 0.8f);
    return out;
}

}  // namespace

const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Style& s : Styles()) n.emplace_back(s.name);
        return n;
    }();
    return names;
}

// Composes the tune anew on every call and keeps nothing, so a caller that needs it more than once
// should hold on to the result. An unknown name gives an empty vector.
std::vector<float> MakeMusic(std::string_view name) {
    for (const Style& s : Styles())
        if (name == s.name) return Compose(s);
    return {};
}

// Number of samples in the tune without rendering it. It matches MakeMusic because Loop sizes its
// buffers with the same LengthOf; an unknown name gives 0.
std::size_t MusicLength(std::string_view name) {
    for (const Style& s : Styles())
        if (name == s.name) return static_cast<std::size_t>(Loop::LengthOf(s));
    return 0;
}

}  // namespace engine::synth
