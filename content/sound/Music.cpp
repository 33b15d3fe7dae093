/*
 * Composes two looping pieces and two jingles from chord and melody text. A piece creates a Score,
 * places notes on its beat grid, calls mixdown and then finishes the returned buffer. Some
 * instruments write straight into the Score's buffer, while pads, saw basses and leads are queued
 * as notes and rendered by section in mixdown. So notes have to be placed before mixdown, which
 * also moves the buffer out and leaves the Score spent. The looping pieces are rendered four
 * seconds past their loop length and wrapped; the jingles get faded edges instead.
 */
#include "content/sound/Music.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gw::content::sound {

using namespace synth;

namespace {

constexpr int kMusicRate = 22050;

// "d5" -> 74; "c#3", "bb2". Bad text is reported and reads as A4.
float noteMidi(std::string_view s) {
    // Semitones above C, indexed from 'a'. Octaves change at C, so a and b hold the highest
    // values: "a4" is 9 + 12 * 5 = 69.
    static constexpr int pitch[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.empty() || s[0] < 'a' || s[0] > 'g') {
        Log::errorf("Music: bad note '{}'", s);
        return 69;
    }
    int midi = pitch[s[0] - 'a'];
    size_t i = 1;
    // The first letter has been read as the note, so a 'b' here is a flat: "bb2" is 11 - 1 + 36 =
    // 46.
    if (i < s.size() && s[i] == '#') midi += 1, ++i;
    else if (i < s.size() && s[i] == 'b') midi -= 1, ++i;
    // Without a digit the note falls in octave 4, and only one digit is read.
    int octave = 4;
    if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) octave = s[i] - '0';
    return float(midi + 12 * (octave + 1));
}

// Splits on spaces and bar lines alike, so '|' only helps the reader and does not check a bar's
// length. The views point into the given text, which has to outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '|') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// A piece on a beat grid, with its band of instruments.
class Score {
public:
    // beat_ is the length of one beat in seconds: 0.75 at 80 bpm.
    Score(float bpm, float seconds) : buffer(kMusicRate, seconds), seconds_(seconds), beat_(60.f / bpm) {}
    Buffer buffer;
    float sec(float beat) const { return beat * beat_; }

    // Chords are written "d3 f3 a3"; the lowest note is the root.
    static std::vector<float> chord(std::string_view text) {
        std::vector<float> notes;
        for (auto w : words(text)) notes.push_back(noteMidi(w));
        return notes;
    }

    // Each chord note becomes three saws, 9 cents flat, in tune and 8 cents sharp, whose slow
    // beating thickens the sound. A triad thus queues nine notes. Cents are hundredths of a
    // semitone, hence the division by 100.
    void pad(float beat, float beats, std::string_view chordText, float amp) {
        for (float m : chord(chordText))
            for (float cents : {-9.f, 0.f, 8.f})
                pads_.push_back({sec(beat), sec(beats), {midiHz(m + cents / 100), 0, amp * 0.18f, Wave::Saw,
                                                         {0.9f, 0.6f, 0.8f, 1.4f}, 0.2f, 0.04f}});
    }
    // Split in two: the saw is queued for the bass section's lowpass, while the sine goes straight
    // to the buffer, so the fundamental stays solid whatever that filter does. Holding 0.9 of the
    // length leaves a small dip between repeated notes.
    void bass(float beat, float beats, float midi, float amp) {
        basses_.push_back({sec(beat), sec(beats) * 0.9f, {midiHz(midi), 0, amp * 0.5f, Wave::Saw, {0.01f, 0.2f, 0.6f, 0.08f}}});
        addTone(buffer, sec(beat), sec(beats) * 0.9f, {midiHz(midi), 0, amp * 0.4f, Wave::Sine, {0.01f, 0.2f, 0.7f, 0.08f}});
    }
    void pluck(float beat, float midi, float amp) {
        addTone(buffer, sec(beat), 0.3f, {midiHz(midi), 0, amp * 0.3f, Wave::Triangle, {0.002f, 0.3f, 0, 0.01f, 2}});
    }
    // Partials at one, two and three times the pitch, the higher ones quieter and shorter, so the
    // strike is bright and the ring ends as a plain sine.
    void bell(float beat, float midi, float amp) {
        const float hz = midiHz(midi);
        addTone(buffer, sec(beat), 1.5f, {hz, 0, amp * 0.3f, Wave::Sine, {0.002f, 1.5f, 0, 0.01f, 2}});
        addTone(buffer, sec(beat), 0.6f, {hz * 2, 0, amp * 0.1f, Wave::Sine, {0.002f, 0.6f, 0, 0.01f, 2}});
        addTone(buffer, sec(beat), 0.25f, {hz * 3, 0, amp * 0.05f, Wave::Sine, {0.002f, 0.25f, 0, 0.01f, 2}});
    }
    void lead(float beat, float beats, float midi, float amp) {
        leads_.push_back({sec(beat), sec(beats) * 0.92f, {midiHz(midi), 0, amp * 0.22f, Wave::Square,
                                                          {0.03f, 0.2f, 0.7f, 0.15f}, 5, 0.15f}});
    }
    // A wavering sine that slides into its note: the ghost in the room.
    void theremin(float beat, float beats, float midi, float fromMidi, float amp) {
        addTone(buffer, sec(beat), sec(beats), {midiHz(fromMidi), midiHz(midi), amp * 0.25f, Wave::Sine,
                                                {0.5f, 0.3f, 0.8f, 0.8f}, 5.5f, 0.35f});
    }
    // The drop from 160 to 45 Hz makes the thump; 6 ms of noise gives it a click. Kicks, snares
    // and hats share rng_, so their call order decides which noise a hit gets.
    void kick(float beat, float amp) {
        addTone(buffer, sec(beat), 0.3f, {160, 45, amp * 0.9f, Wave::Sine, {0.001f, 0.3f, 0, 0.01f, 2}});
        addNoise(buffer, sec(beat), 0.006f, {amp * 0.2f, {0.001f, 0.005f, 0, 0.001f}}, rng_);
    }
    void snare(float beat, float amp) {
        addNoise(buffer, sec(beat), 0.18f, {amp * 0.6f, {0.001f, 0.18f, 0, 0.01f, 2}, 0, 0, 0, 1800, 0.8f}, rng_);
        addTone(buffer, sec(beat), 0.1f, {190, 160, amp * 0.35f, Wave::Sine, {0.001f, 0.1f, 0, 0.01f, 2}});
    }
    void hat(float beat, float amp) {
        addNoise(buffer, sec(beat), 0.04f, {amp * 0.25f, {0.001f, 0.04f, 0, 0.005f, 2}, 0, 0, 7000}, rng_);
    }

    // Notes written "a5:1 f5:.5 r:.5" (note or rest, colon, beats).
    template <class Play>
    void line(float beat, std::string_view text, Play&& play) {
        // Negative means that no note has sounded yet; the first note is then given itself as its
        // predecessor and a slide into it stays level.
        float prev = -1;
        for (auto w : words(text)) {
            const size_t colon = w.find(':');
            // A word without a colon lasts one beat. The copy into a std::string is needed because
            // strtof wants a terminated string, which a view into the middle of the text is not.
            const float beats = colon == std::string_view::npos ? 1.f : std::strtof(std::string(w.substr(colon + 1)).c_str(), nullptr);
            const auto name = w.substr(0, colon);
            // A rest moves the beat on but leaves prev alone, so a slide after it starts from the
            // last note that sounded.
            if (name != "r") {
                const float m = noteMidi(name);
                play(beat, beats, m, prev < 0 ? m : prev);
                prev = m;
            }
            beat += beats;
        }
    }

    // The filtered sections are summed unfiltered and darkened once, as a
    // mixing desk would: one filter per section instead of one per note.
    // Their notes wait until now and play a section at a time, so one
    // section's samples are held at once rather than all three.
    Buffer mixdown() {
        struct Bus {
            const std::vector<Note>* notes;
            float lowpassHz;
        };
        for (auto [notes, hz] : {Bus{&pads_, 1100}, Bus{&basses_, 380}, Bus{&leads_, 1800}}) {
            // A fresh bus and filter per section, as long as the main buffer so that frame i means
            // the same moment in both.
            Buffer bus(kMusicRate, seconds_);
            for (const Note& n : *notes) addTone(bus, n.start, n.hold, n.tone);
            Biquad lp(Biquad::Kind::Lowpass, float(kMusicRate), hz);
            for (size_t i = 0; i < bus.samples.size(); ++i) buffer.add(i, lp.process(bus.samples[i]));
        }
        // Hands the samples over without a copy. Notes added afterwards would have no buffer to
        // land in, so this is the last call on a Score.
        return std::move(buffer);
    }

private:
    struct Note {
        float start, hold;
        Tone tone;
    };
    std::vector<Note> pads_, basses_, leads_;
    float seconds_;
    float beat_;
    Rng rng_{7};
};

// A piece's chords, one a bar in 4/4, in the order its sections come.
using Chords = std::vector<const char*>;
// Takes pointers so that a repeated section is named again, not written out again; the chord lists
// are copied into the result.
Chords arrange(std::initializer_list<const Chords*> sections) {
    Chords form;
    for (const Chords* part : sections) form.insert(form.end(), part->begin(), part->end());
    return form;
}

// Four beats a bar: 24 bars at 80 bpm make 72 s.
float loopSeconds(int bars, float bpm) { return float(bars) * 4 * 60 / bpm; }

// Relies on the root being written first and on the text holding at least one note, as front() on
// an empty chord is undefined.
float rootOf(const char* chordText) { return Score::chord(chordText).front(); }

}  // namespace

Buffer menuMusic() {
    constexpr int bars = 24;
    const float loop = loopSeconds(bars, 80);
    // The four extra seconds give notes that ring past the last bar room to die away before
    // wrapLoop deals with the loop point.
    Score s(80, loop + 4);
    const Chords p1 = {"d3 f3 a3", "bb2 d3 f3", "g2 bb2 d3", "a2 c#3 e3"};
    const Chords p2 = {"f2 a2 c3", "c3 e3 g3", "d3 f3 a3", "bb2 d3 f3"};
    const Chords p3 = {"g2 bb2 d3", "d3 f3 a3", "eb3 g3 bb3", "a2 c#3 e3"};
    // Six sections of four bars must cover the 24 bars, since form[bar] is read unchecked.
    const Chords form = arrange({&p1, &p1, &p2, &p3, &p1, &p1});

    // The opening is thin and the walk in the middle full, so the loop breathes.
    for (int bar = 0; bar < bars; ++bar) s.pad(float(bar) * 4, 4, form[size_t(bar)], bar < 8 ? 0.45f : bar < 16 ? 1.f : 0.7f);
    for (int bar = 0; bar < bars; ++bar) {
        const float root = rootOf(form[size_t(bar)]) - 12;
        const float b = float(bar) * 4;
        if (bar < 8 || bar >= 16) {
            s.bass(b, 4, root, bar < 8 ? 0.5f : 0.8f);
        } else {
            s.bass(b, 2, root, 0.8f);
            // The second half of the bar moves up a fifth in odd bars and an octave in even ones.
            s.bass(b + 2, 2, root + (bar % 2 ? 7 : 12), 0.7f);
        }
        // The middle section walks: soft drums and rising arpeggios.
        if (bar >= 8 && bar < 16) {
            s.kick(b, 0.5f);
            s.kick(b + 2, 0.4f);
            for (int e = 0; e < 8; ++e) s.hat(b + 0.5f * float(e), e % 2 ? 0.25f : 0.4f);
            const auto notes = Score::chord(form[size_t(bar)]);
            // Up and down the triad in eighths, two octaves above the pad. The modulo where it is
            // used keeps the index valid should a chord have fewer than three notes.
            static constexpr int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e) s.pluck(b + 0.5f * float(e), notes[size_t(pattern[e]) % notes.size()] + 24, 0.5f);
        }
    }
    // A bell rings for its own fixed time, so the note length from line() is dropped and only
    // spaces the melody.
    auto box = [&](float beat, float beats, float m, float) { s.bell(beat, m, 0.9f); };
    // Start beats are bars times four: 16 is bar 4, 32 the middle section at bar 8, and 64 the
    // return at bar 16, counting from zero.
    s.line(16, "a5:1 f5:1 e5:1 d5:1 | d5:1.5 f5:.5 bb5:2 | g5:1 bb5:1 a5:1 g5:1 | e5:3 a4:1", box);
    s.line(32, "c6:1 a5:1 f5:2 | e5:1 g5:1 c6:2 | d6:1.5 c6:.5 a5:2 | bb5:1 a5:1 f5:2 |"
               "g5:1 bb5:1 d6:2 | a5:2 f5:1 d5:1 | eb5:1 g5:1 bb5:1 g5:1 | e5:2 c#5:2", box);
    s.line(64, "a5:1 f5:1 e5:1 d5:1 | f5:1 bb5:1 d6:2 | bb5:1 a5:1 g5:1 d5:1 | c#5:4", box);
    s.line(80, "a5:1 f5:1 e5:1 d5:1 | d5:1.5 f5:.5 bb5:2 | g5:1 bb5:1 a5:1 g5:1 | e5:4", box);
    s.line(64, "d5:4 | d5:2 f5:2 | g5:4 | e5:4 | a5:4 | bb5:2 a5:2 | g5:3 f5:1 | e5:4",
           [&](float beat, float beats, float m, float from) { s.theremin(beat, beats, m, from, 0.7f); });

    Buffer out = s.mixdown();
    wrapLoop(out, loop);
    normalize(out, 0.85f);
    return out;
}

Buffer gameplayTheme() {
    constexpr int bars = 32;
    const float loop = loopSeconds(bars, 112);
    Score s(112, loop + 4);
    const Chords ga = {"e3 g3 b3", "c3 e3 g3", "a2 c3 e3", "b2 d#3 f#3"};
    const Chords gb = {"c3 e3 g3", "d3 f#3 a3", "e3 g3 b3", "e3 g3 b3"};
    const Chords gc = {"a2 c3 e3", "c3 e3 g3", "b2 d#3 f#3", "b2 d#3 f#3"};
    // Eight sections of four bars fill the 32 bars. The conditions on bar below follow this order:
    // plucks cover gb and gc (bars 12 to 19), and the breakdown is the ga after them.
    const Chords form = arrange({&ga, &ga, &ga, &gb, &gc, &ga, &ga, &ga});

    for (int bar = 0; bar < bars; ++bar) s.pad(float(bar) * 4, 4, form[size_t(bar)], 0.8f);
    for (int bar = 0; bar < bars; ++bar) {
        const float b = float(bar) * 4;
        const float root = rootOf(form[size_t(bar)]) - 12;
        const bool intro = bar < 4, breakdown = bar >= 20 && bar < 24, fill = bar == bars - 1;
        // Bass: a pulsing ostinato of eighths.
        static constexpr int steps[] = {0, 0, 12, 0, 0, 7, 12, 7};
        for (int e = 0; e < 8; ++e) {
            // Leaves just eighths 0 and 4 in a breakdown bar. Both steps are 0, so the root is
            // played twice, two beats each.
            if (breakdown && e % 4) continue;
            s.bass(b + 0.5f * float(e), breakdown ? 2 : 0.5f, root + float(steps[e]), intro ? 0.5f : 0.8f);
        }
        for (int e = 0; e < 8; ++e) s.hat(b + 0.5f * float(e), e % 2 ? 0.3f : 0.5f);
        // Bass and hats are already placed by now, so the intro keeps those and skips the drums
        // below.
        if (intro) continue;
        if (breakdown) {
            s.kick(b, 0.7f);
            s.snare(b + 2, 0.5f);
            continue;
        }
        s.kick(b, 0.9f);
        s.kick(b + 1.5f, 0.6f);
        s.kick(b + 2, 0.9f);
        if (fill) {
            // Eighth-note snares climb from 0.3 to 0.86 and push the last bar back into the start
            // of the loop.
            for (int e = 0; e < 8; ++e) s.snare(b + 0.5f * float(e), 0.3f + 0.08f * float(e));
        } else {
            s.snare(b + 1, 0.8f);
            s.snare(b + 3, 0.8f);
        }
        if (bar >= 12 && bar < 20) {
            const auto notes = Score::chord(form[size_t(bar)]);
            // Three notes cycled over eight eighths (0 1 2 0 1 2 0 1) shift the accent against the
            // beat.
            for (int e = 0; e < 8; ++e) s.pluck(b + 0.5f * float(e), notes[size_t(e) % notes.size()] + 24, 0.6f);
        }
    }
    auto lead = [&](float beat, float beats, float m, float) { s.lead(beat, beats, m, 0.8f); };
    const char* l1 = "e5:1 g5:1 b5:1.5 a5:.5 | g5:2 e5:2 | a5:1 c6:1 b5:1 a5:1 | f#5:3 r:1 |"
                     "e5:1 g5:1 b5:1.5 d6:.5 | c6:2 g5:2 | a5:1.5 b5:.5 c6:1 e6:1 | d#6:4";
    s.line(16, l1, lead);
    s.line(48, "g5:1.5 e5:.5 g5:1 c6:1 | a5:1.5 f#5:.5 a5:1 d6:1 | b5:2 g5:1 e5:1 | e5:2 r:2 |"
               "c6:1.5 a5:.5 e5:1 a5:1 | g5:1 c6:1 e6:2 | d#6:1.5 b5:.5 f#5:1 b5:1 | b5:4", lead);
    s.line(96, l1, lead);
    // Both ends of the slide go up an octave; raising only the target would stretch each glide by
    // twelve semitones.
    s.line(80, "b4:4 | c5:2 e5:2 | a4:4 | f#4:2 d#5:2",
           [&](float beat, float beats, float m, float from) { s.theremin(beat, beats, m + 12, from + 12, 0.8f); });
    // Stepping by 5 modulo 12 scatters the pitches over an octave without a repeat: 76, 81, 86,
    // 79, 84, 77, 82, 87.
    for (int i = 0; i < 8; ++i) s.bell(80 + 2 * float(i), 76 + float((i * 5) % 12), 0.5f);
    for (int i = 0; i < 4; ++i) s.bell(4 * float(i), 88 - float(i), 0.4f);

    Buffer out = s.mixdown();
    wrapLoop(out, loop);
    normalize(out, 0.85f);
    return out;
}

Buffer levelCompleteJingle() {
    // Eight beats at 120 bpm end at 4 s and the pad's 1.4 s release at 5.4 s, just inside the 5.5
    // s buffer.
    Score s(120, 5.5f);
    // Writes into the Score's buffer with its own filter settings, bypassing the queued sections,
    // so it too has to run before mixdown.
    auto brass = [&](float beat, float beats, float m, float) {
        addTone(s.buffer, s.sec(beat), s.sec(beats) * 0.9f, {midiHz(m), 0, 0.25f, Wave::Saw, {0.04f, 0.2f, 0.7f, 0.3f}, 5, 0.1f, 2200});
        addTone(s.buffer, s.sec(beat), s.sec(beats) * 0.9f, {midiHz(m - 12), 0, 0.12f, Wave::Saw, {0.04f, 0.2f, 0.7f, 0.3f}, 0, 0, 1200});
    };
    // The lengths .33, .33 and .34 add up to one whole beat, which puts the c5 exactly on beat 1
    // with the second bass note.
    s.line(0, "g4:.33 g4:.33 g4:.34 c5:1 | e5:.5 g5:.5 e5:.5 g5:.5 | c6:4", brass);
    s.pad(4, 4, "c4 e4 g4 c5", 0.8f);
    s.bass(0, 1, 36, 0.7f);
    s.bass(1, 1, 43, 0.7f);
    s.bass(4, 4, 36, 0.8f);
    for (float b : {0.f, 1.f, 2.f, 3.f, 3.5f}) s.kick(b, 0.6f);
    s.snare(4, 0.7f);
    for (int i = 0; i < 6; ++i) s.bell(4 + 0.25f * float(i), 84 + float((i * 4) % 12), 0.5f);
    Buffer out = s.mixdown();
    fadeEdges(out, 0.002f, 0.3f);
    normalize(out, 0.85f);
    return out;
}

Buffer levelFailedJingle() {
    Score s(70, 6.0f);
    auto sad = [&](float beat, float beats, float m, float from) { s.theremin(beat, beats, m, from, 0.9f); };
    // Five beats over a D minor chord and then an A major one, so the phrase stops on the
    // dominant, unresolved.
    s.line(0, "a4:1 g4:1 f4:1 e4:2", sad);
    s.pad(0, 3, "d3 f3 a3", 0.9f);
    s.pad(3, 3, "a2 c#3 e3", 0.9f);
    s.bass(0, 3, 38, 0.8f);
    s.bass(3, 3, 33, 0.8f);
    s.bell(5, 57, 0.8f);
    s.kick(3, 0.5f);
    Buffer out = s.mixdown();
    // The second pad would release until about 6.5 s, beyond the 6 s rendered; the half-second
    // fade brings it to silence by the end.
    fadeEdges(out, 0.002f, 0.5f);
    normalize(out, 0.8f);
    return out;
}

}  // namespace gw::content::sound
