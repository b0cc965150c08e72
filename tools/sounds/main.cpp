// Makes the game's sound effects as WAV files, one per effect, from the recipes below.
// sendrix-sounds OUT_DIR
#include <cstdio>
#include <filesystem>
#include <map>

#include "Synth.h"

using namespace sounds;

namespace {

using Filter = sounds::Filter;
using FType = Filter::Type;

// A bell or metal partial series: each partial rings at its ratio of the base with its own decay.
void ring(Clip& c, double at, double base, std::initializer_list<std::pair<double, double>> partials, double length,
          double gain) {
    // Every partial is added as its own layer with the same gain, so a longer list also makes a
    // louder strike. With base 880 and ratio 2.76 the partial sounds at 2428.8 Hz. Ratios that are
    // not whole numbers make it ring like metal rather than like a plucked note.
    for (const auto& partial : partials) {
        // Named copies: clang-tidy (clang 14) cannot capture a structured binding in a lambda.
        double f = base * partial.first, timeConstant = partial.second;
        // The pitch is constant here, so the phase can be computed straight from t. Every sine
        // starts at zero, which avoids a jump at the onset.
        c.add(at, length, [=](double t) { return gain * std::sin(2 * Pi * f * t) * decay(t, timeConstant); });
    }
}

// A short band of noise, like a tap, a scrape or a bite; `colour` is the band's centre in Hz.
void burst(Clip& c, double at, double length, double colour, double q, double timeConstant, double gain,
           std::uint32_t seed, double attack = 0.001) {
    Noise noise(seed);
    Filter band(FType::BandPass, q);
    // The lambda holds its own copies of the noise and the filter, and mutable lets them move on
    // from one sample to the next. Concurrent layers therefore never disturb each other's state.
    c.add(at, length,
          [=](double t) mutable { return gain * band.run(noise.next(), colour) * strike(t, attack, timeConstant); });
}

// A brassy note: a saw through a low-pass that opens with the attack, with a slight vibrato.
void brass(Clip& c, double at, double length, double frequency, double gain) {
    // Oscillators take only a frequency and carry their phase between calls, so the pitch can bend
    // smoothly. Putting a changing frequency into sin(2 * Pi * f * t) would give the wrong pitch.
    Oscillator osc, wobble;
    Filter tone(FType::LowPass, 1.2);
    c.add(at, length, [=](double t) mutable {
        // The vibrato swings by at most 0.6 percent and fades in over the first quarter second. A
        // 0.16 s note reaches only 0.64 of that depth, so short notes stay nearly straight.
        double f = frequency * (1 + 0.006 * wobble.sine(5.5) * std::min(1.0, t * 4));
        // The cutoff starts at 600 Hz, climbs towards 3600 Hz within 0.05 s and then sinks back,
        // which gives the note a bright front and a duller tail.
        double open = 600 + 3000 * std::min(1.0, t / 0.05) * decay(t, 0.6);
        return gain * tone.run(osc.saw(f), open) * window(t, length, 0.02);
    });
}

// A clean chime note of sine partials.
void chime(Clip& c, double at, double frequency, double length, double gain) {
    // Decay times scale with the length: a 0.5 s chime uses 0.175, 0.075 and 0.04. The ratio 3.01
    // sits slightly off the third harmonic, which keeps the tone from sounding purely electronic.
    ring(c, at, frequency, {{1, length * 0.35}, {2, length * 0.15}, {3.01, length * 0.08}}, length, gain);
}

// A hoof on turf: a low thump that drops in pitch, with a puff of dull noise.
void hoof(Clip& c, double at, double gain, std::uint32_t seed) {
    Oscillator body;
    // The pitch falls in a straight line from 95 Hz to 68 Hz at 0.09 s. A much longer layer would
    // need a gentler slope, since the frequency reaches zero after about 0.32 s.
    c.add(at, 0.09, [=](double t) mutable { return gain * body.sine(95 - 300 * t) * strike(t, 0.002, 0.022); });
    burst(c, at, 0.08, 500, 0.8, 0.018, gain * 1.8, seed);
}

// A whinny: a voiced tone that jumps up, trembles and slides down, through the formants of a horse's throat,
// with breath on top and a snort at the end.
Clip neigh(double length, double peak, double low, double trembleRate, std::uint32_t seed) {
    // The extra 0.35 s makes room for the snort, which starts 0.02 s after the voice and lasts 0.3
    // s.
    Clip c(length + 0.35);
    Oscillator voice, tremble;
    Filter throat1(FType::BandPass, 3), throat2(FType::BandPass, 4), chest(FType::LowPass, 0.7);
    Noise breath(seed);
    Filter breathBand(FType::BandPass, 1.5);
    c.add(0, length, [=](double t) mutable {
        double rise = std::min(1.0, t / 0.08);
        // The fall begins only when the 0.08 s rise is over. The max keeps the base from going
        // negative before that, where a fractional power would give NaN. The length must be
        // greater than 0.08.
        double fall = std::pow(std::max(0.0, (t - 0.08) / (length - 0.08)), 0.8);
        // The pitch runs from low to peak and then gives back 55 percent of the jump. With peak
        // 1000 and low 420 it goes from 420 to 1000 and ends at 681 Hz.
        double f0 = (low + (peak - low) * rise) - (peak - low) * 0.55 * fall;
        // As the pitch falls, the trembling widens from 5 to 10 percent and speeds up by 3 Hz.
        double depth = 0.05 + 0.05 * fall;
        double f = f0 * (1 + depth * tremble.sine(trembleRate + 3 * fall));
        double source = voice.saw(f) * 0.6;
        // Three filters shape the same source side by side. The first formant slides from 1400
        // down to 1100 Hz as the voice falls, while the other two stay put.
        double voiced = throat1.run(source, 1100 + 300 * (1 - fall)) * 1.4 + throat2.run(source, 2600) * 0.7 +
            chest.run(source, 700) * 0.5;
        double air = breathBand.run(breath.next(), 1800) * 0.25;
        // A 0.03 s attack, a slow drop to 40 percent and a closing window are multiplied together.
        double envelope = std::min(1.0, t / 0.03) * (1 - 0.6 * fall) * window(t, length, 0.06);
        return (voiced + air) * envelope;
    });
    burst(c, length + 0.02, 0.3, 350, 0.6, 0.08, 0.5, seed + 7, 0.02);  // the snort
    return c;
}

// The key becomes the file name without its extension. The values are functions, so no sound is
// rendered until main calls them. Keys must be unique, because a map silently drops a repeated
// one.
const std::map<std::string, std::function<Clip()>> Recipes = {
    {"soundAchieve",
     [] {
         Clip c(1.6);
         const int notes[] = {3, 7, 10, 15};  // C, E, G, C: a rising fanfare
         // Notes start every 0.12 s but last 0.16 s, so each runs into the next. Only the last is
         // held, ending at 1.36 s.
         for (int i = 0; i < 4; ++i) brass(c, i * 0.12, i == 3 ? 1.0 : 0.16, noteFrequency(notes[i]), 0.5);
         brass(c, 0.36, 1.0, noteFrequency(10), 0.3);
         for (int i = 0; i < 6; ++i) chime(c, 0.4 + i * 0.09, noteFrequency(27 + (i % 3) * 4), 0.5, 0.08);
         return c;
     }},
    {"soundBonus",
     [] {
         Clip c(0.7);
         chime(c, 0.0, noteFrequency(19), 0.5, 0.5);
         chime(c, 0.09, noteFrequency(26), 0.6, 0.5);
         return c;
     }},
    {"soundWin",
     [] {
         Clip c(1.7);
         const int melody[] = {-2, 3, 7, 10, 7, 10};
         const double at[] = {0, 0.12, 0.24, 0.36, 0.6, 0.72};
         const double len[] = {0.11, 0.11, 0.11, 0.22, 0.11, 0.9};
         // The three arrays run in parallel and the count is written out by hand, so a new note
         // needs an entry in each and a higher limit here. The last note ends at 1.62 s, inside
         // the 1.7 s clip.
         for (int i = 0; i < 6; ++i) {
             double f = noteFrequency(melody[i]);
             Oscillator lead;
             c.add(at[i], len[i], [=](double t) mutable {
                 return 0.35 * (lead.square(f, 0.25) * 0.5 + lead.triangle(f) * 0.5) * window(t, len[i], 0.01);
             });
         }
         // The low note enters together with the last melody note and is held just as long.
         brass(c, 0.72, 0.9, noteFrequency(-9), 0.35);
         return c;
     }},
    {"soundAnvil",
     [] {
         Clip c(1.3);
         ring(c, 0, 880, {{1, 0.35}, {2.76, 0.25}, {5.40, 0.15}, {8.93, 0.08}, {1.51, 0.3}}, 1.3, 0.25);
         burst(c, 0, 0.03, 4000, 0.5, 0.004, 1.5, 11);
         return c;
     }},
    {"soundApple",
     [] {
         Clip c(0.55);
         Noise n(5);
         // Each bite scatters 14 tiny bursts over 0.12 s. Both bites use the same burst seeds but
         // draw fresh times and colours from n, so they differ.
         for (int bite = 0; bite < 2; ++bite)
             for (int i = 0; i < 14; ++i)
                 burst(c, bite * 0.26 + n.uniform(0, 0.12), 0.03, n.uniform(1800, 4500), 2, 0.006, 0.6, 20 + i);
         return c;
     }},
    {"soundBrush",
     [] {
         Clip c(0.95);
         for (int stroke = 0; stroke < 3; ++stroke) {
             Noise n(30 + stroke);
             Filter bristles(FType::HighPass, 0.8);
             // The half sine swells from silence and returns to it at 0.26 s, leaving a gap of
             // 0.04 s before the next stroke.
             c.add(stroke * 0.3, 0.26,
                   [=](double t) mutable { return 0.4 * bristles.run(n.next(), 3500) * std::sin(Pi * t / 0.26); });
         }
         return c;
     }},
    {"soundCameraSnap",
     [] {
         Clip c(0.3);
         // Two clacks 0.11 s apart, each a sharp click followed closely by a duller, longer knock.
         burst(c, 0, 0.02, 3000, 1.5, 0.003, 1, 40);
         burst(c, 0.012, 0.08, 900, 0.8, 0.02, 0.4, 41);
         burst(c, 0.11, 0.03, 2500, 1.5, 0.004, 0.9, 42);
         burst(c, 0.12, 0.1, 700, 0.8, 0.03, 0.35, 43);
         return c;
     }},
    {"soundSpentMoney",
     [] {
         Clip c(1.1);
         burst(c, 0, 0.1, 500, 0.7, 0.02, 0.8, 50);  // the drawer's clunk
         burst(c, 0.05, 0.05, 2500, 2, 0.008, 0.4, 51);
         ring(c, 0.12, 2093, {{1, 0.35}, {2.4, 0.15}, {1.5, 0.25}}, 0.95, 0.25);  // the bell
         Noise n(52);
         for (int i = 0; i < 6; ++i)
             ring(c, 0.2 + n.uniform(0, 0.25), n.uniform(4000, 6500), {{1, 0.05}, {1.7, 0.03}}, 0.2, 0.08);
         return c;
     }},
    {"soundClick3",
     [] {
         Clip c(0.06);
         burst(c, 0, 0.03, 2800, 1.2, 0.004, 1, 60);
         ring(c, 0, 1500, {{1, 0.006}}, 0.03, 0.4);
         return c;
     }},
    {"soundClick2",
     [] {
         Clip c(0.045);
         ring(c, 0, 2600, {{1, 0.005}, {2.1, 0.003}}, 0.04, 0.6);
         burst(c, 0, 0.01, 5000, 1, 0.002, 0.4, 61);
         return c;
     }},
    {"soundClose",
     [] {
         Clip c(0.35);
         Noise n(70);
         Filter sweep(FType::BandPass, 2);
         // The band's centre slides from 2500 Hz down to 500 Hz at 0.25 s. The thud at 0.22 s
         // overlaps its end.
         c.add(0, 0.25,
               [=](double t) mutable { return 0.5 * sweep.run(n.next(), 2500 - 8000 * t) * std::sin(Pi * t / 0.25); });
         burst(c, 0.22, 0.12, 250, 0.7, 0.03, 0.8, 71);
         return c;
     }},
    {"soundMadeMoney",
     [] {
         Clip c(0.9);
         Noise n(80);
         for (int i = 0; i < 9; ++i) {
             // The random shift is smaller than the 0.06 s step, so the coins stay in order. The
             // last starts by 0.52 s and ends by 0.82 s.
             double at = i * 0.06 + n.uniform(0, 0.04);
             double f = n.uniform(3500, 6000);
             ring(c, at, f, {{1, 0.08}, {1.35, 0.05}, {2.2, 0.03}}, 0.3, 0.15);
             burst(c, at, 0.01, 7000, 1, 0.002, 0.3, 81 + i);
         }
         return c;
     }},
    {"soundDied",
     [] {
         Clip c(1.8);
         const int notes[] = {-2, -3, -4};
         // Three semitone steps down, an octave below the listed numbers: -14, -15, -16. The long
         // note that follows continues to -17 at 1.05 s, exactly one step later.
         for (int i = 0; i < 3; ++i) brass(c, i * 0.35, 0.33, noteFrequency(notes[i] - 12), 0.5);
         Oscillator osc, wobble;
         Filter tone(FType::LowPass, 1);
         c.add(1.05, 0.75, [=](double t) mutable {
             double f = noteFrequency(-17) * (1 + 0.02 * wobble.sine(6));
             return 0.5 * tone.run(osc.saw(f), 1500 * decay(t, 0.5) + 300) * window(t, 0.75, 0.05);
         });
         return c;
     }},
    {"soundFeed",
     [] {
         Clip c(0.95);
         Noise n(90);
         for (int chew = 0; chew < 3; ++chew)
             for (int i = 0; i < 8; ++i)
                 burst(c, chew * 0.3 + n.uniform(0, 0.1), 0.04, n.uniform(600, 1600), 1.5, 0.01, 0.6,
                       91 + chew * 8 + i);
         return c;
     }},
    {"soundGatesOpen",
     [] {
         Clip c(0.9);
         ring(c, 0, 310, {{1, 0.12}, {2.3, 0.08}, {3.9, 0.05}, {6.1, 0.03}}, 0.5, 0.25);  // the latches let go
         burst(c, 0, 0.04, 2500, 0.8, 0.006, 1, 100);
         Noise n(101);
         Filter rattle(FType::BandPass, 3);
         // The band's centre swings between 1400 and 2200 Hz thirty times a second, which makes
         // steady noise chatter.
         c.add(0.03, 0.35, [=](double t) mutable {
             return 0.3 * rattle.run(n.next(), 1800 + 400 * std::sin(2 * Pi * 30 * t)) * decay(t, 0.12);
         });
         ring(c, 0.28, 190, {{1, 0.15}, {2.7, 0.08}, {4.4, 0.04}}, 0.6, 0.3);  // the doors hit their stops
         burst(c, 0.28, 0.08, 400, 0.7, 0.02, 1, 102);
         return c;
     }},
    {"soundGroupRunning",
     [] {
         // Six horses, each with its own stride and phase, over exactly two seconds; every hoof that rings
         // past the end wraps round to the start, so the clip loops without a seam.
         Clip c(2.0, true);
         Noise n(110);
         for (int horse = 0; horse < 6; ++horse) {
             // Strides of 0.4 s or a third of a second both fit the loop a whole number of times,
             // which the seamless wrap depends on.
             double stride = 2.0 / (5 + horse % 2);  // five or six strides in the loop
             double phase = n.uniform(0, stride);
             double gain = n.uniform(0.6, 1.0);
             // Adding strides can land a hair below the end and produce one stride too many, which
             // would wrap on top of the first. The small margin prevents that. Feet fall at 0,
             // 0.075, 0.15 and 0.245 s, the first one loudest.
             for (double start = phase; start < 2.0 + phase - 1e-9; start += stride)
                 for (int foot = 0; foot < 4; ++foot)
                     hoof(c, start + foot * 0.075 + (foot == 3 ? 0.02 : 0), gain * (foot == 0 ? 1.0 : 0.8),
                          200 + horse * 50 + foot);
         }
         return c;
     }},
    {"soundHammer",
     [] {
         Clip c(0.95);
         for (int hit = 0; hit < 3; ++hit) {
             double at = hit * 0.3;
             ring(c, at, 1850, {{1, 0.04}, {1.9, 0.03}, {3.3, 0.015}}, 0.2, 0.25);
             burst(c, at, 0.06, 300, 0.7, 0.015, 1, 120 + hit);
             burst(c, at, 0.02, 3500, 0.8, 0.003, 0.6, 130 + hit);
         }
         return c;
     }},
    {"soundMessage",
     [] {
         Clip c(0.3);
         for (int i = 0; i < 2; ++i) {
             // The second tone is a fifth above the first, at 3:2, and starts 0.03 s after the
             // first has ended.
             double f = i == 0 ? 880 : 1320;
             c.add(i * 0.12, 0.09, [=](double t) { return 0.5 * std::sin(2 * Pi * f * t) * window(t, 0.09, 0.008); });
         }
         return c;
     }},
    {"soundNeigh1", [] { return neigh(1.3, 1000, 420, 11, 140); }},
    {"soundNeigh2", [] { return neigh(1.0, 1150, 480, 13, 141); }},
    {"soundNeigh3", [] { return neigh(1.5, 900, 380, 10, 142); }},
    {"soundNeigh4", [] { return neigh(0.9, 1250, 520, 14, 143); }},
    {"soundNeigh5", [] { return neigh(1.2, 1050, 450, 12, 144); }},
    {"soundNeigh6", [] { return neigh(1.6, 850, 360, 9, 145); }},
    {"soundClick",
     [] {
         // A pop: a sine that drops fast in pitch.
         Clip c(0.08);
         Oscillator pop;
         c.add(0, 0.07,
               [=](double t) mutable { return 0.7 * pop.sine(180 + 700 * decay(t, 0.01)) * strike(t, 0.001, 0.015); });
         return c;
     }},
    {"soundScissors",
     [] {
         Clip c(0.55);
         for (int snip = 0; snip < 2; ++snip) {
             Noise n(150 + snip);
             Filter blades(FType::BandPass, 4);
             double at = snip * 0.25;
             // The band rises from 4000 to 6400 Hz as the blades slide. The click at 0.11 s comes
             // just before the slide fades out.
             c.add(at, 0.12, [=](double t) mutable {
                 return 0.5 * blades.run(n.next(), 4000 + 20000 * t) * std::sin(Pi * t / 0.12);
             });
             burst(c, at + 0.11, 0.03, 3000, 2, 0.004, 0.8, 160 + snip);
             ring(c, at + 0.11, 3700, {{1, 0.03}, {2.3, 0.02}}, 0.1, 0.2);
         }
         return c;
     }},
    {"soundWaterDrop",
     [] {
         Clip c(0.25);
         Oscillator drop;
         // The pitch rises from 450 to 1550 Hz in 0.06 s and then holds while the sound dies away.
         c.add(0, 0.2, [=](double t) mutable {
             return 0.7 * drop.sine(450 + 1100 * std::min(1.0, t / 0.06)) * strike(t, 0.002, 0.04);
         });
         return c;
     }},
    {"soundWhip",
     [] {
         Clip c(0.4);
         Noise n(170);
         Filter swish(FType::BandPass, 1.5);
         // Loudness grows with the square of time and peaks at 0.17 s, exactly where the crack
         // takes over. The centre has reached about 962 Hz by then.
         c.add(0, 0.17, [=](double t) mutable {  // the lash cutting the air, faster and higher
             return 0.35 * swish.run(n.next(), 500 + 16000 * t * t) * std::pow(t / 0.17, 2);
         });
         Noise crack(171);
         Filter bright(FType::HighPass, 0.7);
         c.add(0.17, 0.12, [=](double t) mutable {  // the crack: a sharp broadband snap
             return bright.run(crack.next(), 1500) * strike(t, 0.0005, 0.012) * 1.5;
         });
         return c;
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sendrix-sounds OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The overload with an error code does not throw. The code is not examined, so a directory
    // that cannot be used shows up when a file is written.
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, recipe] : Recipes) {
        Clip clip = recipe();
        // This changes the clip in place, so it has to run before the write.
        finish(clip);
        // The first failure ends the run with status 1, and files already written stay. Wrong
        // usage returns 2 instead.
        if (!writeWav(clip, (dir / (name + ".wav")).string())) {
            std::fprintf(stderr, "sendrix-sounds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    std::printf("sendrix-sounds: %zu effects\n", Recipes.size());
    return 0;
}
