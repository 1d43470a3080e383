/*
 * Turns a music style and a seed into a score of timed notes and drum hits for a loop built from
 * eight-bar sections. The tempo, key, chords, section order and sounds are settled first, then two
 * melodies are composed once in beats relative to their section. A loop over the sections places
 * those melodies at absolute beats and writes accompaniment and bass chord by chord, then drums
 * bar by bar. Notes gather in one shared score, and one random generator feeds the choices, so
 * adding or removing a draw shifts what follows for the same seed. A last pass lengthens notes at
 * section ends and needs the complete note list.
 */
#include "Composer.h"

#include "Chord.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Sfxgen {

namespace {

// theme() writes its phrase plan with literal bar numbers (cadence in bar 7 counted from 0, end at
// 8), so this value cannot change without reworking it.
constexpr int kBarsPerSection = 8;
// Bounds on the whole piece in seconds. The upper one gives way when two sections alone already
// exceed it, because a piece has at least two.
constexpr double kMinSeconds = 62.0;
constexpr double kMaxSeconds = 116.0;

// Indexes into score_.parts, so the order must match the list assigned in write().
enum PartIndex { LeadA = 0, LeadB = 1, Comp = 2, Comp2 = 3, Bass = 4 };

// The beat counts from the section start when it comes from fillSection() and from the start of
// the piece once write() has shifted its copy.
struct TimedChord {
    double beat;
    double beats;
    Chord chord;
};

// The beat is relative to the section, which lets one theme be placed in several sections.
struct MelodyNote {
    double beat;
    double beats;
    int midi;
    float velocity;
};

// Good for one write() only: the finished score is moved out at the end. It keeps a reference to
// the style, which must outlive it.
class Writer {
public:
    Writer(const MusicStyle& style, uint64_t seed)
        : style_(style)
        , rng_(seed)
    {
    }

    Score write();

private:
    std::vector<TimedChord> fillSection(const std::vector<Chord>& progression) const;
    // Returns a reference into `chords`, so the list must outlive the result and must not be
    // empty.
    const TimedChord& chordAt(const std::vector<TimedChord>& chords, double beat) const;
    std::vector<int> allowedPitches(const Chord& chord, bool strong) const;
    std::vector<MelodyNote> theme(const std::vector<TimedChord>& chords, int center, double density, bool endOnTonic);
    int choosePitch(const std::vector<int>& candidates, int previous, int direction, int center);
    std::vector<MelodyNote> refit(const std::vector<MelodyNote>& notes, const std::vector<TimedChord>& chords, double shift) const;
    std::vector<MelodyNote> ornament(const std::vector<MelodyNote>& notes, const std::vector<TimedChord>& chords);
    bool isStrong(double beatInSection) const;

    // `previous` is both input and output: it holds the last voicing of that part and is
    // overwritten with the new one.
    std::vector<int> voicing(const Chord& chord, int low, int high, int maxNotes, std::vector<int>& previous) const;
    void writeComp(int part, CompPattern pattern, const TimedChord& tc, const TimedChord* next, std::vector<int>& previous, int bar);
    void writeBass(const TimedChord& tc, const TimedChord* next, int bar);
    void writeDrums(int bar, bool sectionB, bool lastBarOfSection, bool firstBarOfSection);
    void carryIntoDownbeats(double sectionBeats, int sections);
    int bassRoot(int pitchClass) const;
    void add(int part, double beat, double beats, int midi, float velocity, double strum = 0.0);
    // Draws one random number per call, so a chord of four notes uses four. The clamp matters near
    // the top: 0.98 with +0.06 stays at 1.0.
    float jitter(float velocity) { return std::clamp(velocity + static_cast<float>(rng_.range(-0.06, 0.06)), 0.1f, 1.0f); }

    const MusicStyle& style_;
    Rng rng_;
    Score score_;
    int tonic_ = 0; // pitch class
    int tonicMidi_ = 60; // the tonic nearest middle C: accompaniment and bass hang from it
    int melodyBase_ = 60; // the tonic at or above middle C: themes sit over it
    // Length of one melody grid slot in beats; the default is replaced in write() before a theme
    // is made.
    double slotBeats_ = 0.5;
    // Index of the crash in score_.drumLines, or -1 when the style has none.
    int crashLine_ = -1;
    // The drum lines lie in one list as base lines, B lines, fill lines and then the crash. This
    // and drumsBStart_ mark where the fill and B groups begin.
    int fillStart_ = 0;
    int drumsBStart_ = 0;
};

// A scale with a note four semitones above the tonic counts as major; otherwise the minor
// pentatonic is used, whatever else the scale holds.
std::vector<int> pentatonicOf(const std::vector<int>& scale)
{
    bool majorThird = std::find(scale.begin(), scale.end(), 4) != scale.end();
    return majorThird ? std::vector<int> { 0, 2, 4, 7, 9 } : std::vector<int> { 0, 3, 5, 7, 10 };
}

// The second modulo is needed because % keeps the sign in C++: -3 gives -3, then 9.
int pc(int midi) { return ((midi % 12) + 12) % 12; }

Score Writer::write()
{
    // A whole number of beats per minute; the section length in seconds below depends on the
    // rounded value.
    score_.bpm = std::round(rng_.range(style_.bpmLow, style_.bpmHigh));
    score_.beatsPerBar = style_.beatsPerBar;
    score_.swing = style_.swing;
    score_.swing16 = style_.swing16;
    score_.humanize = style_.humanize;
    score_.reverbRoom = style_.reverbRoom;
    score_.reverbDamp = style_.reverbDamp;
    score_.reverbWet = style_.reverbWet;
    score_.delayBeats = style_.delayBeats;
    score_.delayFeedback = style_.delayFeedback;
    score_.delayWet = style_.delayWet;
    score_.lofi = style_.lofi;
    score_.rain = style_.rain;

    tonic_ = style_.tonics[static_cast<size_t>(rng_.below(static_cast<int>(style_.tonics.size())))];
    // Tonics above 6 drop an octave, keeping this within 55..66: tonic 7 gives 55, tonic 6 gives
    // 66.
    tonicMidi_ = 60 + tonic_ - (tonic_ > 6 ? 12 : 0);
    melodyBase_ = 60 + tonic_;
    // With a melody step of 2 and 4 steps per beat, a slot is half a beat.
    slotBeats_ = static_cast<double>(style_.melodyStep) / style_.stepsPerBeat;

    // The list must have an entry, since the drawn index is used directly.
    auto pick = [&](const std::vector<std::string>& list) { return list[static_cast<size_t>(rng_.below(static_cast<int>(list.size())))]; };
    auto progA = Chord::parseProgression(pick(style_.progressionsA), style_.beatsPerBar);
    auto progB = Chord::parseProgression(pick(style_.progressionsB.empty() ? style_.progressionsA : style_.progressionsB), style_.beatsPerBar);
    auto sectionA = fillSection(progA);
    auto sectionB = fillSection(progB);

    double sectionBeats = kBarsPerSection * style_.beatsPerBar;
    double sectionSeconds = sectionBeats * 60.0 / score_.bpm;
    // For example, 32 beats at 120 bpm last 16 seconds, so a target of 90 seconds gives 5.6,
    // rounded to 6 sections or 96 seconds.
    int sections = std::max(2, static_cast<int>(std::lround(style_.targetSeconds / sectionSeconds)));
    while (sections * sectionSeconds < kMinSeconds)
        ++sections;
    // Runs after the minimum has been met and cannot undo it: the result stays above kMaxSeconds
    // less one section, or is two sections that are long in themselves.
    while (sections > 2 && sections * sectionSeconds > kMaxSeconds)
        --sections;
    // The default form continues as B, A, B, A after the opening pair, so six sections read
    // AABABA.
    std::string form = "AA";
    if (!style_.form.empty()) {
        form.clear();
        // The style's form is repeated whole and cut afterwards: AAB over four sections becomes
        // AABA. The loop that follows then finds nothing left to add.
        while (static_cast<int>(form.size()) < sections)
            form += style_.form;
    }
    while (static_cast<int>(form.size()) < sections)
        form += form.size() % 2 == 0 ? 'B' : 'A';
    form.resize(static_cast<size_t>(sections));
    score_.totalBeats = sections * sectionBeats;

    const PartSound& leadA = style_.leads[static_cast<size_t>(rng_.below(static_cast<int>(style_.leads.size())))];
    const auto& leadsB = style_.leadsB.empty() ? style_.leads : style_.leadsB;
    const PartSound& leadB = leadsB[static_cast<size_t>(rng_.below(static_cast<int>(leadsB.size())))];
    // The order here is what PartIndex counts on.
    score_.parts = { leadA, leadB, style_.comp, style_.comp2, style_.bass };

    score_.drumLines = style_.drums;
    // The group borders are taken from the list size before each group is appended, so these
    // statements must stay in this order.
    drumsBStart_ = static_cast<int>(score_.drumLines.size());
    score_.drumLines.insert(score_.drumLines.end(), style_.drumsB.begin(), style_.drumsB.end());
    fillStart_ = static_cast<int>(score_.drumLines.size());
    score_.drumLines.insert(score_.drumLines.end(), style_.fill.begin(), style_.fill.end());
    if (style_.crashOnSection) {
        crashLine_ = static_cast<int>(score_.drumLines.size());
        // Stands after the fill lines, outside the ranges writeDrums() plays by pattern. Its hits
        // are added directly at section starts, and the line supplies the sound for them.
        score_.drumLines.push_back(DrumLine { Drum::Crash, "X", 0.55f, 0.3f, 0.25f });
    }

    int center = melodyBase_ + (style_.melodyLow + style_.melodyHigh) / 2;
    // Theme A closes on the tonic where the chord allows it. Theme B sits two semitones higher, is
    // up to 15 percent denser and may end on another chord tone, which leaves it open.
    auto themeA = theme(sectionA, center, style_.melodyDensity, true);
    auto themeB = theme(sectionB, center + 2, std::min(0.95, style_.melodyDensity * 1.15), false);
    auto themeA2 = ornament(themeA, sectionA);

    // Kept outside the section loop so that voice leading carries on from one section into the
    // next.
    std::vector<int> compVoicing, comp2Voicing;
    int occurrenceA = 0;
    for (int s = 0; s < sections; ++s) {
        bool isB = form[static_cast<size_t>(s)] == 'B';
        double start = s * sectionBeats;
        const auto& chords = isB ? sectionB : sectionA;
        // The count advances only on A sections, so the second, fourth and later even hearings of
        // A take the ornamented version, however many B sections lie between them.
        const auto& melody = isB ? themeB : (occurrenceA++ % 2 == 1 ? themeA2 : themeA);
        for (const auto& n : melody)
            add(isB ? LeadB : LeadA, start + n.beat, n.beats, n.midi, n.velocity);
        for (size_t c = 0; c < chords.size(); ++c) {
            // A copy, because the section's chord list is used again for later sections and must
            // keep its relative beats.
            TimedChord tc = chords[c];
            tc.beat += start;
            // The last chord of a section looks across the section boundary, so that bass patterns
            // can lead towards the root that follows.
            TimedChord nextChord = c + 1 < chords.size() ? chords[c + 1] : (isB || s + 1 >= sections || form[static_cast<size_t>(s + 1)] == 'A' ? sectionA[0] : sectionB[0]);
            nextChord.beat = tc.beat + tc.beats;
            int bar = static_cast<int>(std::floor(tc.beat / style_.beatsPerBar + 1e-9));
            // Counted from the start of the piece; a chord starting mid-bar gets the bar it starts
            // in. The small addition keeps a quotient such as 2.9999999999 from falling into the
            // bar before.
            writeComp(Comp, style_.compPattern, tc, &nextChord, compVoicing, bar);
            // The second accompaniment stays out of an opening A section so that the piece can
            // build, unless there are three sections or fewer.
            if (style_.comp2Pattern != CompPattern::None && (isB || s > 0 || sections <= 3))
                writeComp(Comp2, style_.comp2Pattern, tc, &nextChord, comp2Voicing, bar);
            writeBass(tc, &nextChord, bar);
        }
        for (int b = 0; b < kBarsPerSection; ++b)
            writeDrums(s * kBarsPerSection + b, isB, b == kBarsPerSection - 1, b == 0);
    }
    // Must follow the section loop, since it searches the finished notes for the last onset of
    // each part.
    carryIntoDownbeats(sectionBeats, sections);
    return std::move(score_);
}

// A section's last notes ring on into the next downbeat, the loop's last ones across the join
// onto its start (the renderer wraps them there): all parts releasing together just before a
// bar line leaves a hole that is heard as the piece stopping. A part that rests for more than
// a beat before the bar line keeps its rest.
void Writer::carryIntoDownbeats(double sectionBeats, int sections)
{
    // How far, in beats, the held notes reach past the bar line.
    const double overlap = 0.12;
    const int partCount = static_cast<int>(score_.parts.size());
    for (int s = 1; s <= sections; ++s) {
        const double bar = s * sectionBeats;
        for (int part = 0; part < partCount; ++part) {
            // Notes are stored in the order they were written, not by time, so the whole list is
            // scanned. The onset may come from an earlier section if the part was silent in this
            // one; the end test below then leaves it alone.
            double lastOnset = -1.0;
            for (const ScoreNote& n : score_.notes)
                if (n.part == part && n.beat < bar - 1e-6)
                    lastOnset = std::max(lastOnset, n.beat);
            if (lastOnset < 0.0)
                continue;
            for (ScoreNote& n : score_.notes) {
                const double end = n.beat + n.beats;
                // Matching by onset catches all notes of a final chord. With the bar line at 32, a
                // note at 31 lasting 0.45 is stretched to 1.12, one at 30 ending at 30.95 is left
                // as a rest, and one already reaching 32.12 keeps its length.
                if (n.part == part && std::fabs(n.beat - lastOnset) < 1e-6 && end >= bar - 1.0 && end < bar + overlap)
                    n.beats = bar + overlap - n.beat;
            }
        }
    }
}

// Repeats the progression until the section is full and trims the last chord to fit: with chords
// of 3 beats in 32, ten fill 30 beats and the eleventh is cut to 2. An empty progression gives an
// empty list.
std::vector<TimedChord> Writer::fillSection(const std::vector<Chord>& progression) const
{
    std::vector<TimedChord> out;
    double total = kBarsPerSection * style_.beatsPerBar;
    double beat = 0.0;
    size_t i = 0;
    while (beat < total - 1e-9 && !progression.empty()) {
        const Chord& c = progression[i % progression.size()];
        double len = std::min(c.beats(), total - beat);
        out.push_back(TimedChord { beat, len, c });
        beat += len;
        ++i;
    }
    return out;
}

const TimedChord& Writer::chordAt(const std::vector<TimedChord>& chords, double beat) const
{
    // Spans include their start and exclude their end, so a beat on a boundary belongs to the
    // later chord. The tolerance covers rounding from summed fractions, and a beat past the last
    // span gets the last chord.
    for (const auto& c : chords)
        if (beat >= c.beat - 1e-9 && beat < c.beat + c.beats - 1e-9)
            return c;
    return chords.back();
}

// Off-beat positions are weak. In three only the first beat is strong; otherwise the even beats
// counted from 0 are, so 0 and 2 in a bar of four.
bool Writer::isStrong(double beatInSection) const
{
    double inBar = std::fmod(beatInSection, style_.beatsPerBar);
    if (std::fabs(inBar - std::round(inBar)) > 1e-6)
        return false;
    int beat = static_cast<int>(std::lround(inBar));
    return style_.beatsPerBar == 3 ? beat == 0 : beat % 2 == 0;
}

// The notes a melody may use over a chord: chord tones on strong beats; elsewhere the scale,
// minus any scale note a semitone from a chord tone (so an E7 in C brings G# instead of G).
std::vector<int> Writer::allowedPitches(const Chord& chord, bool strong) const
{
    auto chordPcs = chord.pitchClasses(tonic_);
    std::vector<int> pcs;
    if (strong) {
        pcs = chordPcs;
    } else {
        auto scale = style_.pentatonic ? pentatonicOf(style_.scale) : style_.scale;
        for (int s : scale) {
            int p = (s + tonic_) % 12;
            bool chordTone = std::find(chordPcs.begin(), chordPcs.end(), p) != chordPcs.end();
            bool clash = false;
            // Checks both directions, above and below the chord tone. Over a C major triad in C
            // major, F is a semitone above E and B a semitone below C, so C, D, E, G and A remain.
            for (int c : chordPcs)
                if (!chordTone && (pc(p - c) == 1 || pc(c - p) == 1))
                    clash = true;
            if (!clash)
                pcs.push_back(p);
        }
        // Brings in chord tones that lie outside the scale; a pentatonic style keeps strictly to
        // its five notes here.
        for (int c : chordPcs)
            if (std::find(pcs.begin(), pcs.end(), c) == pcs.end() && !style_.pentatonic)
                pcs.push_back(c);
    }
    // Spreads the pitch classes over the melody range in ascending order, which refit() and
    // ornament() rely on when candidates tie. A narrow range may leave the list empty.
    std::vector<int> out;
    for (int m = melodyBase_ + style_.melodyLow; m <= melodyBase_ + style_.melodyHigh; ++m)
        if (std::find(pcs.begin(), pcs.end(), pc(m)) != pcs.end())
            out.push_back(m);
    return out;
}

// Scores each candidate and takes the highest. Small steps, movement in the wanted direction and
// closeness to the center win, while a random share keeps the line from being predictable. With no
// candidates the previous pitch is repeated.
int Writer::choosePitch(const std::vector<int>& candidates, int previous, int direction, int center)
{
    int best = candidates.empty() ? previous : candidates.front();
    double bestScore = -std::numeric_limits<double>::infinity();
    for (int c : candidates) {
        int step = c - previous;
        // From 64 with an upward direction, 67 scores -1.65 + 1.4 = -0.25, 62 scores -1.1 and a
        // repeated 64 scores -1.2 before the random part is added.
        double score = -std::fabs(step) * 0.55;
        if (step == 0)
            score -= 1.2;
        if (direction != 0 && step * direction > 0)
            score += 1.4;
        if (std::abs(step) > 7)
            score -= 3.0;
        // The first six semitones from the center cost nothing; a pitch eight away loses 1.2.
        score -= std::max(0, std::abs(c - center) - 6) * 0.6;
        score += rng_.uniform() * 2.2;
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// Lays out eight bars as cell, answer, cell, the cell's first bar and a cadence. The rhythm is
// settled completely before pitches are chosen, because each note's length depends on the onset
// after it.
std::vector<MelodyNote> Writer::theme(const std::vector<TimedChord>& chords, int center, double density, bool endOnTonic)
{
    const int bpb = style_.beatsPerBar;
    const int slotsPerBar = static_cast<int>(std::lround(bpb / slotBeats_));
    // A two-bar rhythm cell, used by every phrase of the section so that the theme is heard.
    std::vector<bool> cell(static_cast<size_t>(2 * slotsPerBar), false);
    const int slotsPerBeat = std::max(1, static_cast<int>(std::lround(1.0 / slotBeats_)));
    if (!style_.melodyFigures.empty()) {
        for (int beat = 0; beat < 2 * bpb; ++beat) {
            const std::string& figure = style_.melodyFigures[static_cast<size_t>(rng_.below(static_cast<int>(style_.melodyFigures.size())))];
            // A figure shorter than the beat repeats and a longer one is cut; only 'x' sounds.
            for (int k = 0; k < slotsPerBeat && !figure.empty(); ++k)
                cell[static_cast<size_t>(beat * slotsPerBeat + k)] = figure[static_cast<size_t>(k) % figure.size()] == 'x';
        }
        // Keeps a note on the section's first beat whatever the drawn figure says.
        cell[0] = true;
    } else {
        for (int s = 0; s < 2 * slotsPerBar; ++s) {
            double beat = s * slotBeats_;
            double inBar = std::fmod(beat, bpb);
            // Weights fall from the bar's start to other whole beats, half beats and finer slots.
            // At density 0.5 the chances are 0.6, 0.44, 0.33 and 0.24.
            double weight = std::fabs(inBar) < 1e-9 ? 1.0 : (std::fabs(inBar - std::round(inBar)) < 1e-9 ? 0.65 : (std::fabs(std::fmod(beat, 0.5)) < 1e-9 ? 0.4 : 0.2));
            cell[static_cast<size_t>(s)] = s == 0 || rng_.chance(std::clamp(density * (0.3 + 0.9 * weight), 0.03, 0.95));
        }
    }
    // Each bar of the cell carries enough notes to be heard as a tune, not a few stray ones.
    const int minimum = std::max(2, static_cast<int>(std::lround(density * slotsPerBar * 0.6)));
    for (int bar = 0; bar < 2; ++bar) {
        auto count = [&] {
            int c = 0;
            for (int s = 0; s < slotsPerBar; ++s)
                c += cell[static_cast<size_t>(bar * slotsPerBar + s)] ? 1 : 0;
            return c;
        };
        int guard = 0;
        // The cap on tries ends the loop when a bar has fewer slots than the minimum asks for. A
        // draw that hits a filled slot uses up a try.
        while (count() < minimum && guard++ < 64) {
            int s = rng_.below(slotsPerBar);
            double beat = s * slotBeats_;
            // During the first 31 tries an off-beat slot is mostly passed over, so the added notes
            // favour whole beats; later tries take whatever slot comes.
            if (guard < 32 && std::fabs(beat - std::round(beat)) > 1e-9 && rng_.chance(0.6))
                continue;
            cell[static_cast<size_t>(bar * slotsPerBar + s)] = true;
        }
    }
    // The second bar of the cell breathes: its last slots stay free more often.
    if (slotsPerBar > 3)
        cell[static_cast<size_t>(2 * slotsPerBar - 1)] = cell[static_cast<size_t>(2 * slotsPerBar - 1)] && rng_.chance(0.4);
    std::vector<bool> answer = cell;
    for (int k = 0; k < 2; ++k) {
        // Slot 0 is left out so that the answer keeps its first beat. Both draws may hit the same
        // slot, which then returns to its old state.
        size_t s = 1 + static_cast<size_t>(rng_.below(2 * slotsPerBar - 1));
        answer[s] = !answer[s];
    }

    std::vector<double> onsets;
    auto addCell = [&](const std::vector<bool>& c, int barOffset, int barsUsed) {
        for (int s = 0; s < barsUsed * slotsPerBar; ++s)
            if (c[static_cast<size_t>(s)])
                onsets.push_back(barOffset * bpb + s * slotBeats_);
    };
    // The calls must go in rising bar order: the pitch loop reads the onsets as sorted and takes
    // the next one as the end of the current note.
    addCell(cell, 0, 2);
    addCell(answer, 2, 2);
    addCell(cell, 4, 2);
    addCell(cell, 6, 1);
    onsets.push_back(7.0 * bpb); // the cadence note
    // A two-note pickup leads every section into the next (and the loop back to its start), so
    // none ends on one fading note.
    bool pickup = slotBeats_ <= 0.5;
    double cadenceEnd = 8.0 * bpb - (pickup ? 1.0 : 0.0);
    if (pickup) {
        onsets.push_back(8.0 * bpb - 1.0);
        onsets.push_back(8.0 * bpb - 0.5);
    }

    std::vector<MelodyNote> notes;
    int previous = center;
    for (size_t i = 0; i < onsets.size(); ++i) {
        double beat = onsets[i];
        double next = i + 1 < onsets.size() ? onsets[i + 1] : 8.0 * bpb;
        if (std::fabs(beat - 7.0 * bpb) < 1e-9)
            next = cadenceEnd;
        const Chord& chord = chordAt(chords, beat).chord;
        // A note that meets a chord change counts as strong even off the beat, so the new chord is
        // heard in the melody at once.
        bool strong = isStrong(beat) || std::fabs(beat - chordAt(chords, beat).beat) < 1e-9;
        auto candidates = allowedPitches(chord, strong);
        double phrasePos = std::fmod(beat, 2.0 * bpb) / (2.0 * bpb);
        // The line tends upwards in the first 45 percent of each two-bar phrase and downwards
        // after it; one note in five goes against that.
        int direction = phrasePos < 0.45 ? 1 : -1;
        if (rng_.chance(0.2))
            direction = -direction;
        int midi;
        bool cadence = std::fabs(beat - 7.0 * bpb) < 1e-9;
        if (cadence) {
            std::vector<int> targets;
            // The cadence takes the nearest tonic to the note before it. If the chord or range
            // offers none, the nearest chord tone serves instead.
            for (int c : candidates)
                if (!endOnTonic || pc(c) == tonic_)
                    targets.push_back(c);
            if (targets.empty())
                targets = candidates;
            midi = *std::min_element(targets.begin(), targets.end(), [&](int a, int b) { return std::abs(a - previous) < std::abs(b - previous); });
        } else if (i == 0) {
            midi = choosePitch(candidates, center, 0, center);
        } else {
            midi = choosePitch(candidates, previous, direction, center);
        }
        // Ordinary notes stop after 2 beats, so a wider gap in the rhythm becomes a rest.
        double len = std::min(next - beat, cadence ? 4.0 * bpb : 2.0);
        // Legato shortens the note within its gap: at 0.9, a gap of half a beat sounds for 0.45.
        // The floor of half a slot keeps very detached styles audible.
        len = std::max(slotBeats_ * 0.5, len * (cadence ? 0.95 : style_.legato));
        float velocity = jitter(strong ? 0.82f : 0.68f);
        notes.push_back(MelodyNote { beat, len, midi, velocity });
        previous = midi;
    }
    // Bars 5-6 restate bars 1-2: same notes where the chords allow them.
    std::vector<MelodyNote> restated;
    // Only pitches are carried over. The rhythm matches because both places use the same cell,
    // while lengths and velocities stay as drawn. Bar 7 keeps pitches that were chosen against the
    // notes replaced here.
    for (const auto& n : notes)
        if (n.beat < 2.0 * bpb - 1e-9)
            restated.push_back(n);
    auto refitted = refit(restated, chords, 4.0 * bpb);
    for (auto& n : notes) {
        if (n.beat >= 4.0 * bpb - 1e-9 && n.beat < 6.0 * bpb - 1e-9) {
            for (const auto& r : refitted)
                if (std::fabs(r.beat - n.beat) < 1e-9)
                    n.midi = r.midi;
        }
    }
    return notes;
}

std::vector<MelodyNote> Writer::refit(const std::vector<MelodyNote>& notes, const std::vector<TimedChord>& chords, double shift) const
{
    std::vector<MelodyNote> out;
    // Works on a copy, so the original phrase stays in place.
    for (auto n : notes) {
        n.beat += shift;
        const TimedChord& tc = chordAt(chords, n.beat);
        bool strong = isStrong(n.beat) || std::fabs(n.beat - tc.beat) < 1e-9;
        auto candidates = allowedPitches(tc.chord, strong);
        // A pitch the new chord allows is kept, otherwise the nearest one is taken and the lower
        // wins a tie: 66 between 64 and 68 becomes 64. Without candidates the note is unchanged.
        if (!candidates.empty() && std::find(candidates.begin(), candidates.end(), n.midi) == candidates.end())
            n.midi = *std::min_element(candidates.begin(), candidates.end(), [&](int a, int b) { return std::abs(a - n.midi) < std::abs(b - n.midi); });
        out.push_back(n);
    }
    return out;
}

// A second hearing of the A theme: a few long notes gain a neighbour note before the next one.
std::vector<MelodyNote> Writer::ornament(const std::vector<MelodyNote>& notes, const std::vector<TimedChord>& chords)
{
    std::vector<MelodyNote> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        MelodyNote n = notes[i];
        bool isLast = i + 1 == notes.size();
        // Notes over 2 beats are left whole, which spares a long cadence note, and those under two
        // slots are too short to split.
        if (!isLast && n.beats >= 2 * slotBeats_ && n.beats <= 2.0 && rng_.chance(0.3)) {
            // The added note takes the last slot of the sounding length: with half-beat slots, a
            // note at 4 lasting 1.9 is split at 5.4.
            double split = n.beat + n.beats - slotBeats_;
            int target = notes[i + 1].midi;
            auto candidates = allowedPitches(chordAt(chords, split).chord, false);
            int neighbour = n.midi;
            // The last match wins, and as candidates ascend that is the highest. It may be the
            // next note's own pitch, sounded early. If nothing fits, the note passes through
            // unsplit.
            for (int c : candidates)
                if (c != n.midi && std::abs(c - target) <= 2 && std::abs(c - n.midi) <= 4)
                    neighbour = c;
            if (neighbour != n.midi) {
                MelodyNote first = n;
                first.beats = n.beats - slotBeats_;
                out.push_back(first);
                out.push_back(MelodyNote { split, slotBeats_ * style_.legato, neighbour, n.velocity * 0.9f });
                continue;
            }
        }
        out.push_back(n);
    }
    return out;
}

// Tries the chord in close position from each of its tones and keeps the one that moves least from
// the previous voicing.
std::vector<int> Writer::voicing(const Chord& chord, int low, int high, int maxNotes, std::vector<int>& previous) const
{
    std::vector<int> intervals = chord.intervals();
    // Thin big chords: the fifth goes first, then the root (the bass has it).
    auto drop = [&](int iv) {
        auto it = std::find(intervals.begin(), intervals.end(), iv);
        if (it != intervals.end() && static_cast<int>(intervals.size()) > maxNotes)
            intervals.erase(it);
    };
    drop(7);
    drop(0);
    // If the chord is still too big, the intervals at the end of the list go.
    while (static_cast<int>(intervals.size()) > maxNotes)
        intervals.pop_back();
    std::vector<int> pcs;
    for (int iv : intervals)
        pcs.push_back(pc(chord.root() + tonic_ + iv));

    std::vector<int> best;
    double bestScore = std::numeric_limits<double>::infinity();
    int centre = (low + high) / 2;
    for (size_t rotation = 0; rotation < pcs.size(); ++rotation) {
        for (int base = low; base < low + 12; ++base) {
            if (pc(base) != pcs[rotation])
                continue;
            // Stacks each following tone at the nearest pitch above the last one: starting on E at
            // 52, a C major triad becomes 52 55 60.
            std::vector<int> notes { base };
            for (size_t k = 1; k < pcs.size(); ++k) {
                int p = pcs[(rotation + k) % pcs.size()];
                int n = notes.back() + 1;
                while (pc(n) != p)
                    ++n;
                notes.push_back(n);
            }
            if (notes.back() > high)
                continue;
            double score = 0.0;
            // Notes are compared pairwise, so this needs equal sizes. On the first call, or after
            // the size changes, closeness to the centre decides: in 52..72 a C triad becomes 60 64
            // 67, whose mean is 1.7 from 62, rather than 55 60 64 at 2.3.
            if (previous.size() == notes.size()) {
                for (size_t k = 0; k < notes.size(); ++k)
                    score += std::abs(notes[k] - previous[k]);
            } else {
                double mean = 0;
                for (int n : notes)
                    mean += n;
                score = std::fabs(mean / notes.size() - centre) * 2.0;
            }
            // Drift back towards the middle of the range over time.
            double mean = 0;
            for (int n : notes)
                mean += n;
            // Weak enough not to disturb a repeated chord: moving a whole triad by one semitone
            // costs 3 and gains at most 0.3.
            score += std::fabs(mean / notes.size() - centre) * 0.3;
            if (score < bestScore) {
                bestScore = score;
                best = notes;
            }
        }
    }
    // When no stack fits below `high`, each tone is folded into the octave above `low`. The result
    // need not ascend, but it gives the patterns notes to index.
    if (best.empty())
        for (int p : pcs)
            best.push_back(low + pc(p - low));
    previous = best;
    return best;
}

void Writer::add(int part, double beat, double beats, int midi, float velocity, double strum)
{
    // Wraps a note from before the start to the end of the loop, which needs totalBeats to be set:
    // -0.5 in 128 beats becomes 127.5.
    if (beat < 0)
        beat += score_.totalBeats;
    score_.notes.push_back(ScoreNote { beat, beats, midi, velocity, part, strum });
}

// Pattern positions count from the chord's start, not the bar's. Patterns that span two bars use
// the parity of `bar`.
void Writer::writeComp(int part, CompPattern pattern, const TimedChord& tc, const TimedChord* next, std::vector<int>& previous, int bar)
{
    const int low = tonicMidi_ - 8, high = tonicMidi_ + 12;
    const double start = tc.beat, len = tc.beats;
    // Each hit asks for the voicing again; a repeated chord gets the same one, and `previous`
    // stays current. The strum delay grows from the lowest note up.
    auto chordHit = [&](double at, double beats, float velocity, int maxNotes, double strum = 0.0) {
        auto v = voicing(tc.chord, low, high, maxNotes, previous);
        for (size_t k = 0; k < v.size(); ++k)
            add(part, start + at, beats, v[k], jitter(velocity), strum * static_cast<double>(k));
    };
    // Plays the top note first and leaves out the lowest: with four notes, the delays from the top
    // are 0, 0.010 and 0.020.
    auto upStrum = [&](double at, double beats, float velocity) {
        auto v = voicing(tc.chord, low, high, 4, previous);
        for (size_t k = 0; k < v.size(); ++k)
            if (k >= 1)
                add(part, start + at, beats, v[k], jitter(velocity), 0.010 * static_cast<double>(v.size() - 1 - k));
    };
    // Lets patterns written for a four-beat bar serve shorter chords: positions past the chord's
    // end are dropped and lengths trimmed, so one strike does not ring into the next harmony.
    auto hitsWithin = [&](std::initializer_list<double> positions, double beats, float velocity, int maxNotes, double strum = 0.0) {
        for (double p : positions)
            if (p < len - 1e-9)
                chordHit(p, std::min(beats, len - p), velocity, maxNotes, strum);
    };
    switch (pattern) {
    case CompPattern::None:
        break;
    case CompPattern::Sustain:
        chordHit(0.0, len, 0.6f, 4);
        break;
    case CompPattern::Block:
        for (double b = 0; b < len - 1e-9; b += 1.0)
            chordHit(b, 0.9, std::fmod(b, 2.0) < 1e-9 ? 0.7f : 0.55f, 4);
        break;
    case CompPattern::Strum:
        for (double b = 0; b < len - 1e-9; b += 2.0) {
            chordHit(b, 0.95, 0.75f, 5, 0.012);
            // A chord with a single beat left gets only the downstroke.
            if (b + 1.0 < len) {
                chordHit(b + 1.0, 0.45, 0.55f, 5, 0.010);
                upStrum(b + 1.5, 0.45, 0.45f);
            }
        }
        break;
    case CompPattern::Arpeggio: {
        auto v = voicing(tc.chord, low, high, 4, previous);
        // Up through the chord to the octave and back: 60 64 67 gives 60 64 67 72 67 64. The
        // descent stops at index 1 because the next cycle starts on the lowest note.
        std::vector<int> cycle = v;
        cycle.push_back(v.front() + 12);
        for (size_t k = v.size() - 1; k >= 1; --k)
            cycle.push_back(v[k]);
        int i = 0;
        for (double b = 0; b < len - 1e-9; b += 0.5, ++i)
            add(part, start + b, 0.9, cycle[static_cast<size_t>(i) % cycle.size()], jitter(i % 2 == 0 ? 0.6f : 0.5f));
        break;
    }
    case CompPattern::FingerPick: {
        auto v = voicing(tc.chord, low, high, 3, previous);
        int root = bassRoot(tc.chord.root() + tonic_) + 12;
        int fifth = root + tc.chord.fifth();
        // Keeps the thumb below the fingers: over F with the tonic at 60 the root is 53, and the
        // fifth at 60 drops to 48.
        if (fifth > low + 4)
            fifth -= 12;
        int i = 0;
        for (double b = 0; b < len - 1e-9; b += 1.0, ++i) {
            add(part, start + b, 0.9, i % 2 == 0 ? root : fifth, jitter(0.62f));
            static const size_t treble[] = { 2, 1, 2, 0 };
            add(part, start + b + 0.5, 0.5, v[treble[i % 4] % v.size()], jitter(0.5f));
        }
        break;
    }
    case CompPattern::Bossa:
        // A two-bar rhythm chosen by the piece's bar count, so it does not restart when the chord
        // changes.
        if (bar % 2 == 0)
            hitsWithin({ 0.0, 0.75, 1.5, 2.5, 3.25 }, 0.45, 0.55f, 4, 0.006);
        else
            hitsWithin({ 0.5, 1.25, 2.0, 3.0 }, 0.45, 0.5f, 4, 0.006);
        break;
    case CompPattern::Offbeat:
        for (double b = 0.5; b < len - 1e-9; b += 1.0)
            chordHit(b, 0.3, 0.55f, 4, 0.004);
        break;
    case CompPattern::Skank:
        for (double b = 1.0; b < len - 1e-9; b += 2.0)
            chordHit(b, 0.35, 0.6f, 3, 0.004);
        break;
    case CompPattern::JazzComp:
        chordHit(0.0, std::min(1.2, len), 0.55f, 4);
        if (len > 2.0)
            chordHit(1.5, 0.6, 0.45f, 4);
        // Only chords of four beats or more draw a random number here.
        if (len >= 4.0 && rng_.chance(0.5))
            chordHit(3.5, 0.45, 0.42f, 4);
        break;
    case CompPattern::Lofi:
        chordHit(0.0, std::min(len, 2.2), 0.55f, 5, 0.01);
        if (len >= 4.0)
            chordHit(2.75, 1.1, 0.42f, 5, 0.01);
        break;
    case CompPattern::Waltz:
        // The first beat of each group of three is left to the bass.
        for (double b = 0; b < len - 1e-9; b += 3.0) {
            if (b + 1.0 < len)
                chordHit(b + 1.0, 0.7, 0.5f, 3, 0.006);
            if (b + 2.0 < len)
                chordHit(b + 2.0, 0.7, 0.45f, 3, 0.006);
        }
        break;
    case CompPattern::Stride:
        // The "pah" of the stride left hand: a short chord on the off-beats.
        for (double b = 1.0; b < len - 1e-9; b += 2.0)
            chordHit(b, 0.4, std::fmod(b, 4.0) < 2.0 ? 0.58f : 0.52f, 3);
        break;
    case CompPattern::Marcato:
        if (bar % 2 == 0) {
            for (double b = 0; b < len - 1e-9; b += 1.0)
                chordHit(b, 0.35, std::fmod(b, 2.0) < 1e-9 ? 0.75f : 0.5f, 4);
        } else {
            hitsWithin({ 0.0, 1.5, 3.0 }, 0.4, 0.7f, 4);
        }
        break;
    case CompPattern::Funk:
        hitsWithin({ 0.5, 1.25, 1.75, 2.5, 3.25, 3.75 }, 0.2, 0.55f, 3);
        break;
    case CompPattern::SynthArp: {
        auto v = voicing(tc.chord, low, high, 3, previous);
        // The modulo repeats chord tones when the voicing has fewer than three notes.
        std::vector<int> cycle { v[0], v[1 % v.size()], v[2 % v.size()], v[0] + 12 };
        int i = 0;
        for (double b = 0; b < len - 1e-9; b += 0.25, ++i)
            add(part, start + b, 0.2, cycle[static_cast<size_t>(i) % cycle.size()] + 12, jitter(i % 4 == 0 ? 0.6f : 0.45f));
        break;
    }
    case CompPattern::ChipArp: {
        auto v = voicing(tc.chord, low, high, 3, previous);
        int i = 0;
        for (double b = 0; b < len - 1e-9; b += 0.25, ++i)
            add(part, start + b, 0.22, v[static_cast<size_t>(i) % v.size()] + 12, 0.5f);
        // Velocity is fixed at 0.5 without jitter, so this pattern uses no random numbers.
        break;
    }
    case CompPattern::Montuno: {
        auto v = voicing(tc.chord, low, high, 3, previous);
        const double pos[] = { 0.0, 1.0, 1.5, 2.5, 3.0, 3.5 };
        int i = 0;
        for (double p : pos) {
            if (p >= len - 1e-9)
                continue;
            // Octaves on the lowest tone alternate with a pair of upper tones. The positions
            // ascend, so a short chord just cuts the pattern off at its end.
            if (i % 2 == 0) {
                add(part, start + p, 0.4, v[0], jitter(0.6f));
                add(part, start + p, 0.4, v[0] + 12, jitter(0.6f));
            } else {
                add(part, start + p, 0.4, v[1 % v.size()], jitter(0.5f));
                add(part, start + p, 0.4, v[2 % v.size()], jitter(0.5f));
            }
            ++i;
        }
        break;
    }
    case CompPattern::CompoundArp: {
        auto v = voicing(tc.chord, low, high, 3, previous);
        int root = bassRoot(tc.chord.root() + tonic_) + 12;
        for (double b = 0; b < len - 1e-9; b += 1.0) {
            add(part, start + b, 0.9, root, jitter(0.55f));
            add(part, start + b + 1.0 / 3.0, 0.6, v[1 % v.size()], jitter(0.45f));
            add(part, start + b + 2.0 / 3.0, 0.4, v[2 % v.size()], jitter(0.45f));
        }
        break;
    }
    }
    (void)next;
}

// Places a pitch class in the one octave starting 26 semitones below the tonic. With the tonic at
// 60 that is 34..45, so C gives 36 and G gives 43.
int Writer::bassRoot(int pitchClass) const
{
    int low = tonicMidi_ - 26;
    return low + pc(pitchClass - low);
}

void Writer::writeBass(const TimedChord& tc, const TimedChord* next, int bar)
{
    const double start = tc.beat, len = tc.beats;
    const int root = bassRoot(tc.chord.root() + tonic_);
    int fifth = root + tc.chord.fifth();
    // Folds a high fifth below the root: with the tonic at 60, the fifth of G is 50, above the
    // limit of 48, and becomes 38.
    if (fifth > tonicMidi_ - 12)
        fifth -= 12;
    const int third = root + tc.chord.third();
    const int seventh = root + tc.chord.seventh();
    const int nextRoot = next ? bassRoot(next->chord.root() + tonic_) : root;
    // Drops notes at or after the chord's end and trims the rest to it. A dropped note draws no
    // jitter.
    auto note = [&](double at, double beats, int midi, float velocity) {
        if (at < len - 1e-9)
            add(Bass, start + at, std::min(beats, len - at), midi, jitter(velocity));
    };
    switch (style_.bassPattern) {
    case BassPattern::None:
        break;
    case BassPattern::Sustain:
        note(0, len, root, 0.7f);
        break;
    case BassPattern::RootFifth:
        note(0, std::min(1.8, len), root, 0.8f);
        if (len >= 4.0)
            note(2, 1.8, fifth, 0.7f);
        break;
    case BassPattern::Walking: {
        std::vector<int> line { root };
        int beats = static_cast<int>(std::lround(len));
        for (int b = 1; b < beats; ++b) {
            // The last beat steps in from a semitone above or below the next root. A chord of one
            // beat has only its root and no approach.
            if (b == beats - 1) {
                line.push_back(nextRoot + (rng_.chance(0.5) ? 1 : -1));
            } else {
                int options[] = { third, fifth, root + 12 > tonicMidi_ - 10 ? seventh - 12 : root + 12, seventh };
                int choice = options[rng_.below(4)];
                // Folds the choice into a range of 17 semitones. Being wider than an octave, it
                // keeps the second loop from undoing the first.
                while (choice < tonicMidi_ - 29)
                    choice += 12;
                while (choice > tonicMidi_ - 12)
                    choice -= 12;
                line.push_back(choice);
            }
        }
        for (int b = 0; b < beats; ++b)
            note(b, 0.92, line[static_cast<size_t>(b)], b == 0 ? 0.85f : 0.72f);
        break;
    }
    case BassPattern::WalkingTwo:
        note(0, 1.9, root, 0.8f);
        if (len >= 4.0) {
            note(2, 1.4, fifth, 0.7f);
            note(3.5, 0.45, nextRoot + 1, 0.6f);
        }
        break;
    case BassPattern::Bossa:
        note(0, 1.4, root, 0.8f);
        note(1.5, 0.45, fifth, 0.65f);
        note(2, 1.4, fifth, 0.75f);
        note(3.5, 0.45, root, 0.6f);
        break;
    case BassPattern::Reggae:
        note(0, 0.9, root, 0.85f);
        note(1.5, 0.4, root, 0.6f);
        note(2, 0.9, fifth, 0.75f);
        note(3, 0.4, third, 0.6f);
        note(3.5, 0.4, fifth, 0.6f);
        break;
    case BassPattern::Funk:
        note(0, 0.4, root, 0.9f);
        note(0.75, 0.2, root + 12, 0.6f);
        note(1.5, 0.2, root, 0.7f);
        note(2.0, 0.4, seventh - 12 < root ? seventh : seventh - 12, 0.75f);
        // Goes up an octave only while it stays in the bass register: with the tonic at 60, a
        // fifth at 38 rises to 50 and one at 43 stays.
        note(2.75, 0.2, fifth + 12 <= tonicMidi_ - 7 ? fifth + 12 : fifth, 0.6f);
        note(3.25, 0.2, root, 0.65f);
        note(3.5, 0.25, root + 12, 0.7f);
        break;
    case BassPattern::Octaves:
        for (double b = 0; b < len - 1e-9; b += 0.5)
            note(b, 0.42, std::fmod(b, 1.0) < 1e-9 ? root : root + 12, std::fmod(b, 1.0) < 1e-9 ? 0.8f : 0.6f);
        break;
    case BassPattern::Tango:
        if (bar % 2 == 0) {
            note(0, 0.8, root, 0.9f);
            note(1, 0.4, fifth, 0.6f);
            note(2, 0.8, root, 0.85f);
            note(3, 0.4, fifth, 0.6f);
        } else {
            note(0, 1.2, root, 0.9f);
            note(1.5, 1.2, fifth, 0.75f);
            note(3, 0.8, root, 0.8f);
        }
        break;
    case BassPattern::Lofi:
        note(0, std::min(len, 1.6), root, 0.85f);
        note(2.5, 0.4, root, 0.6f);
        // The choice is drawn even if the chord is too short for this note to sound.
        note(3, 0.9, rng_.chance(0.5) ? fifth : root + 12, 0.65f);
        break;
    case BassPattern::Stride: {
        // The "oom": a low octave on the beat, root then fifth; before a chord with another root,
        // a chromatic step into it on the last beat.
        for (double b = 0; b < len - 1e-9; b += 2.0) {
            const int low = std::fmod(b, 4.0) < 1e-9 ? root : fifth;
            note(b, 0.5, low, 0.82f);
            note(b, 0.5, low + 12, 0.6f);
        }
        if (len >= 4.0 && next && nextRoot != root)
            note(len - 1.0, 0.45, nextRoot + (nextRoot > root ? -1 : 1), 0.7f);
        break;
    }
    case BassPattern::Calypso:
        note(0, 0.9, root, 0.85f);
        note(1.5, 0.4, fifth, 0.65f);
        note(2, 0.9, root, 0.8f);
        note(3, 0.45, third, 0.6f);
        note(3.5, 0.45, fifth, 0.6f);
        break;
    case BassPattern::Waltz:
        for (double b = 0; b < len - 1e-9; b += 3.0)
            note(b, 0.9, (static_cast<int>(b / 3.0) + bar) % 2 == 0 ? root : fifth, 0.8f);
        break;
    case BassPattern::Tumbao:
        note(0, 0.6, root, 0.6f);
        note(1.5, 1.4, fifth, 0.8f);
        // Sounds the next chord's root ahead of the change, which gives the pattern its pull over
        // the bar line.
        note(3, 1.0, nextRoot, 0.85f);
        break;
    case BassPattern::CityPop:
        note(0, 0.45, root, 0.85f);
        note(0.5, 0.3, root + 12, 0.6f);
        note(1, 0.4, root, 0.7f);
        note(1.5, 0.3, fifth, 0.6f);
        note(2.5, 0.4, root, 0.75f);
        note(3, 0.3, root + 12, 0.6f);
        note(3.5, 0.3, seventh - 12 >= root ? seventh - 12 : fifth, 0.6f);
        break;
    case BassPattern::Compound:
        for (double b = 0; b < len - 1e-9; b += 2.0) {
            note(b, 1.2, root, 0.8f);
            note(b + 4.0 / 3.0, 0.6, fifth, 0.6f);
        }
        break;
    }
}

void Writer::writeDrums(int bar, bool sectionB, bool lastBarOfSection, bool firstBarOfSection)
{
    const int steps = style_.beatsPerBar * style_.stepsPerBeat;
    const double barStart = bar * static_cast<double>(style_.beatsPerBar);
    auto play = [&](int lineIndex) {
        const DrumLine& line = score_.drumLines[static_cast<size_t>(lineIndex)];
        if (line.pattern.empty())
            return;
        int len = static_cast<int>(line.pattern.size());
        for (int k = 0; k < steps; ++k) {
            // The position runs from the start of the piece, so a pattern may be longer than a
            // bar: 32 characters at 16 steps span two bars, and bar 2 starts again at 0.
            char c = line.pattern[static_cast<size_t>((bar * steps + k) % len)];
            // Characters other than X, x and o are rests.
            float v = c == 'X' ? 1.0f : (c == 'x' ? 0.75f : (c == 'o' ? 0.35f : 0.0f));
            if (v > 0)
                score_.hits.push_back(ScoreHit { barStart + static_cast<double>(k) / style_.stepsPerBeat, jitter(v), lineIndex });
        }
    };
    // The fill replaces the normal lines in a section's last bar; a style without fill lines keeps
    // playing its beat there.
    bool useFill = lastBarOfSection && fillStart_ < static_cast<int>(style_.drums.size() + style_.drumsB.size() + style_.fill.size());
    if (useFill) {
        for (int i = fillStart_; i < fillStart_ + static_cast<int>(style_.fill.size()); ++i)
            play(i);
    } else {
        // The base lines sound in both kinds of section, with the B lines added on top in B.
        for (int i = 0; i < drumsBStart_; ++i)
            play(i);
        if (sectionB)
            for (int i = drumsBStart_; i < fillStart_; ++i)
                play(i);
    }
    // Marks the start of each section, the first included, at a fixed strength.
    if (firstBarOfSection && crashLine_ >= 0)
        score_.hits.push_back(ScoreHit { barStart, 0.9f, crashLine_ });
}

}

Score Composer::compose(const MusicStyle& style, uint64_t seed)
{
    // A fresh writer per call, so nothing carries over between pieces.
    return Writer(style, seed).write();
}

}
