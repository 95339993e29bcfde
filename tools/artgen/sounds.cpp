// The clips: short chiptune effects from square, triangle and noise voices, and three music loops.
// Every voice is a pure function of time and the clip's name, so the bytes never change between runs.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/artgen.h"

namespace artgen {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = float(kSampleRate);

enum class Wave { Square, Triangle, Sine, Noise };

// A mono buffer that starts silent. Notes are added to what is there, so overlapping ones sum up;
// encodeWav clips sums beyond 1, which is why chords use low volumes.
struct Clip {
    std::vector<float> s;
    explicit Clip(float seconds) : s(size_t(seconds * kRate), 0.0f) {}

    // One note: frequency sweeps from f0 to f1, volume falls from attack to release linearly.
    void note(float start, float length, float f0, float f1, Wave w, float volume, uint64_t seed = 1) {
        size_t a = size_t(start * kRate), n = size_t(length * kRate);
        float phase = 0;
        Rng rng(seed);
        float held = 0;
        // A note that runs past the end of the clip is cut off there; the buffer never grows.
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            float t = float(i) / float(n);
            float f = f0 + (f1 - f0) * t;
            // Adding up the phase keeps the wave continuous while the frequency sweeps. It stays
            // in 0 to 1, one unit per cycle: 441 Hz adds 0.02 a sample, a cycle of 50 samples.
            phase += f / kRate;
            phase -= std::floor(phase);
            float v = 0;
            switch (w) {
                case Wave::Square: v = phase < 0.5f ? 0.6f : -0.6f; break;
                // Runs from 1 at phase 0 down to -1 at 0.5 and back.
                case Wave::Triangle: v = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
                case Wave::Sine: v = std::sin(kTau * phase); break;
                // A phase smaller than one step has just wrapped, so a new level is drawn once per
                // cycle, about every third sample at 7000 Hz. The first sample has not wrapped yet
                // and needs its own test.
                case Wave::Noise:
                    // Sample-and-hold noise: its pitch follows the frequency like the old sound chips.
                    if (phase < f / kRate || i == 0) held = rng.unit() * 2.0f - 1.0f;
                    v = held * 0.7f;
                    break;
            }
            // Fades in over 4 ms, about 88 samples, because a jump from silence to full level
            // would click.
            float attack = std::min(1.0f, float(i) / (0.004f * kRate));
            // Reaches 0 at the end of the note and drops faster than a straight line: halfway
            // through it is 0.5 * 0.85 = 0.425.
            float env = attack * (1.0f - t) * (1.0f - t * 0.3f);
            s[a + i] += v * env * volume;
        }
    }
};

// Note 69 is the 440 Hz A and twelve steps double the frequency, so 81 gives 880.
float midi(int m) { return 440.0f * std::pow(2.0f, float(m - 69) / 12.0f); }

// Builds a clip by its name. Names not matched one by one are taken as skill names, which must end
// in a digit from 0 to 6.
Clip effect(const std::string& name) {
    if (name == "item") {
        Clip c(0.16f);
        c.note(0, 0.06f, midi(88), midi(88), Wave::Square, 0.35f);
        c.note(0.06f, 0.1f, midi(95), midi(95), Wave::Square, 0.35f);
        return c;
    }
    if (name == "use") {
        Clip c(0.32f);
        // Notes start 0.06 s apart but last 0.1 s, so each overlaps the next; the last ends at
        // 0.28 s, inside the clip.
        for (int i = 0; i < 4; ++i)
            c.note(0.06f * float(i), 0.1f, midi(72 + i * 4), midi(72 + i * 4), Wave::Triangle, 0.5f);
        return c;
    }
    if (name == "potion") {
        Clip c(0.36f);
        // Each of the three notes glides up a full octave, 60 to 72 first.
        for (int i = 0; i < 3; ++i) c.note(0.1f * float(i), 0.1f, midi(60 + i * 2), midi(72 + i * 2), Wave::Sine, 0.5f);
        return c;
    }
    if (name == "lv") {
        Clip c(0.8f);
        int notes[] = {72, 76, 79, 84};
        // The last note is held for 0.5 s from 0.27 s, together with the triangle note below, and
        // both end at 0.77 s of 0.8.
        for (int i = 0; i < 4; ++i)
            c.note(0.09f * float(i), i == 3 ? 0.5f : 0.12f, midi(notes[i]), midi(notes[i]), Wave::Square, 0.3f);
        c.note(0.27f, 0.5f, midi(72), midi(72), Wave::Triangle, 0.4f);
        return c;
    }
    if (name == "ok") {
        Clip c(0.12f);
        c.note(0, 0.1f, midi(84), midi(84), Wave::Square, 0.3f);
        return c;
    }
    if (name == "attack") {
        Clip c(0.12f);
        c.note(0, 0.1f, 3000, 600, Wave::Noise, 0.5f, 7);
        c.note(0, 0.08f, 180, 60, Wave::Triangle, 0.6f);
        return c;
    }
    if (name == "swing") {
        Clip c(0.14f);
        c.note(0, 0.13f, 1500, 5000, Wave::Noise, 0.25f, 9);
        return c;
    }
    if (name == "craft") {
        Clip c(0.4f);
        c.note(0, 0.15f, midi(91), midi(91), Wave::Square, 0.25f);
        c.note(0, 0.05f, 5000, 2000, Wave::Noise, 0.3f, 3);
        c.note(0.18f, 0.2f, midi(96), midi(96), Wave::Square, 0.25f);
        // A different seed from the first hit, so the two bursts do not use the same noise.
        c.note(0.18f, 0.05f, 5000, 2000, Wave::Noise, 0.3f, 4);
        return c;
    }
    if (name == "machine") {
        Clip c(0.45f);
        c.note(0, 0.45f, 90, 160, Wave::Square, 0.25f);
        c.note(0, 0.45f, 800, 1200, Wave::Noise, 0.12f, 5);
        return c;
    }
    if (name == "randomResult_1") {
        Clip c(1.0f);
        // Sixteen bursts, each falling to 1200 Hz from a start that climbs from 1200 to 3450; the
        // last ends at 0.95 s.
        for (int i = 0; i < 16; ++i)
            c.note(0.06f * float(i), 0.05f, 1200 + 150.0f * float(i), 1200, Wave::Noise, 0.2f, 20 + uint64_t(i));
        c.note(0, 1.0f, midi(60), midi(72), Wave::Triangle, 0.3f);
        return c;
    }
    if (name == "randomResult_2") {
        Clip c(0.9f);
        for (int m : {72, 76, 79, 84}) c.note(0, 0.9f, midi(m), midi(m), Wave::Square, 0.14f);
        return c;
    }
    if (name == "monster_Die") {
        Clip c(0.32f);
        c.note(0, 0.3f, midi(76), midi(52), Wave::Square, 0.3f);
        c.note(0, 0.12f, 2000, 300, Wave::Noise, 0.3f, 11);
        return c;
    }
    // skill_N and skill_Damage_N: one family per skill id, cast rising, hit falling.
    int id = name.back() - '0';
    // Both tables are indexed by the skill id and must stay equally long. A further skill needs an
    // entry in each and a higher loop limit in makeSounds.
    const int roots[] = {60, 67, 64, 55, 62, 69, 72};
    const Wave waves[] = {Wave::Noise, Wave::Triangle, Wave::Square,  Wave::Noise,
                          Wave::Sine,  Wave::Square,   Wave::Triangle};
    // rfind from position 0 matches only at the start of the name.
    if (name.rfind("skill_Damage_", 0) == 0) {
        Clip c(0.28f);
        // Falls two octaves around the root, 72 to 48 for skill 0; the cast further down rises
        // over the same span. Seeds from 40, 50 and 60 keep the noise of the parts and skills
        // apart.
        c.note(0, 0.26f, midi(roots[id] + 12), midi(roots[id] - 12), waves[id], 0.35f, 40 + uint64_t(id));
        c.note(0, 0.1f, 2500, 400, Wave::Noise, 0.3f, 50 + uint64_t(id));
        return c;
    }
    Clip c(0.5f);
    c.note(0, 0.45f, midi(roots[id] - 12), midi(roots[id] + 12), waves[id], 0.3f, 60 + uint64_t(id));
    c.note(0.1f, 0.35f, midi(roots[id]), midi(roots[id] + 7), Wave::Triangle, 0.3f);
    return c;
}

// A loop of whole bars: melody on a square, bass on a triangle, a noise hat on the off-beats. Every
// note ends inside the loop, so it repeats without a click.
Clip music(const int* melody, int steps, const int* bass, int bassSteps, float bpm, int root) {
    // Half a beat: at 100 bpm a step is 0.3 s, so 32 steps make a loop of 9.6 s.
    const float step = 60.0f / bpm / 2.0f;  // eighth notes
    Clip c(step * float(steps));
    for (int i = 0; i < steps; ++i) {
        // A negative entry is a rest; others are semitones above root.
        if (melody[i] >= 0)
            c.note(step * float(i), step * 0.9f, midi(root + melody[i]), midi(root + melody[i]), Wave::Square, 0.16f);
        if (i % 2 == 1) c.note(step * float(i), step * 0.3f, 7000, 7000, Wave::Noise, 0.05f, 90 + uint64_t(i));
    }
    // Steps held by each bass note, 8 for 32 steps over 4 notes. steps should be a multiple of
    // bassSteps, or the bass would stop short of the loop's end.
    const int per = steps / bassSteps;
    // The bass sits two octaves below the root, and its notes last 95% of their slot so that each
    // fades out before the next.
    for (int i = 0; i < bassSteps; ++i)
        c.note(step * float(i * per), step * float(per) * 0.95f, midi(root - 24 + bass[i]), midi(root - 24 + bass[i]),
               Wave::Triangle, 0.35f);
    return c;
}

}  // namespace

void makeSounds(Output& out) {
    for (const char* name : {"item", "use", "potion", "lv", "ok", "attack", "swing", "craft", "machine",
                             "randomResult_1", "randomResult_2", "monster_Die"})
        out.sound(std::string("Sound/") + name, effect(name).s, kSampleRate);
    // Seven skills, matching the tables in effect; each gets a cast and a hit clip.
    for (int i = 0; i < 7; ++i) {
        out.sound("Sound/skill_" + std::to_string(i), effect("skill_" + std::to_string(i)).s, kSampleRate);
        out.sound("Sound/skill_Damage_" + std::to_string(i), effect("skill_Damage_" + std::to_string(i)).s,
                  kSampleRate);
    }
    // Title: calm, major. Stage: brisk. Dungeon: minor and low.
    static const int kTitle[32] = {0, -1, 4, -1, 7, -1, 4, -1, 5, -1, 9,  -1, 12, -1, 9,  -1,
                                   7, -1, 4, -1, 2, -1, 4, -1, 0, -1, -1, -1, 7,  -1, -1, -1};
    static const int kTitleBass[4] = {0, 5, 7, 0};
    static const int kStage[32] = {0, 4,  7,  12, 7, 4,  0,  4,  5,  9, 12, 9, 5,  9,  12, 14,
                                   7, 11, 14, 11, 7, 11, 14, 19, 12, 7, 4,  7, 12, -1, 12, -1};
    // Eight entries against four in the other loops, so this bass changes every 4 steps instead of
    // 8.
    static const int kStageBass[8] = {0, 0, 5, 5, 7, 7, 0, 0};
    static const int kDungeon[32] = {0, -1, 3, -1, 7, 6,  7,  -1, 8, -1, 7, -1, 3, -1, 2,  -1,
                                     0, -1, 3, -1, 7, -1, 10, -1, 8, 7,  3, -1, 2, -1, -1, -1};
    static const int kDungeonBass[4] = {0, 8, 5, 7};
    out.sound("Sound/bgm_0", music(kTitle, 32, kTitleBass, 4, 100, 72).s, kSampleRate);
    out.sound("Sound/bgm_1", music(kStage, 32, kStageBass, 8, 140, 72).s, kSampleRate);
    // Root 64 puts this loop eight semitones below the other two.
    out.sound("Sound/bgm_2", music(kDungeon, 32, kDungeonBass, 4, 110, 64).s, kSampleRate);
}

}  // namespace artgen
