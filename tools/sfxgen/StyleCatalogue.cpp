/*
 * Turns the name of a piece of music into a complete MusicStyle: tempo range, keys, chord
 * progressions, instruments, drum grids and room sound. styleFor() drives it. It gets a style name
 * from styleNameFor(), which tries a table of exact piece names and then a list of keywords, has
 * byName() run the matching builder, and then edits the result for that one piece. Some builders
 * start from another builder's result and override parts of it, so a change to the base reaches
 * them too. The tables are constant and styles are returned by value, so an edit for one piece
 * cannot leak into another. Style names are plain strings that must agree between the tables and
 * byName().
 */
#include "StyleCatalogue.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Sfxgen {

namespace {

// Takes the arguments in the order voice, level, pan, reverb, delay, octave. The last two can be
// left out, so a sixth argument of 1 needs the delay spelled out before it, even when the delay is
// zero, as in celtic().
PartSound part(Voice voice, float gain, float pan, float reverb, float delay = 0.0f, int octave = 0)
{
    // The initialiser is positional, so it depends on the field order of PartSound. Detune has no
    // parameter here and starts at zero; ragtime() sets detuneCents on the finished part instead.
    return PartSound { voice, gain, pan, reverb, delay, octave, 0.0f };
}

// In a pattern each character is one step of the grid, and its index is the step number. With four
// steps to a beat, "....x.......x..." strikes on steps 4 and 12, which are beats two and four of a
// four-beat bar.
DrumLine line(Drum drum, std::string pattern, float gain, float pan = 0.0f, float reverb = 0.1f)
{
    // The pattern is taken by value and moved into the result, so a literal passed by a builder
    // becomes a string that the DrumLine owns. The order of the values must follow the fields of
    // DrumLine.
    return DrumLine { drum, std::move(pattern), gain, pan, reverb };
}

// The style that names matching neither table end up with, so it has to suit a piece about which
// nothing is known. Builders assign just what they want to differ; a field not mentioned keeps the
// default that MusicStyle gives it.
MusicStyle acoustic()
{
    MusicStyle s;
    s.name = "acoustic";
    s.bpmLow = 92;
    s.bpmHigh = 108;
    // Keys are semitones above C: 0, 2, 7, 9 and 4 stand for C, D, G, A and E. The progressions
    // are spelled around C whichever keys are listed, here and in the other builders, so a new
    // progression should be written in C too.
    s.tonics = { 0, 2, 7, 9, 4 };
    s.progressionsA = { "C G Am F", "C Am F G", "F G C Am", "C Em F G" };
    s.progressionsB = { "Am F C G", "F G Em Am", "Dm G C Am", "F C G G" };
    s.leads = { part(Voice::Flute, 1.04f, 0.1f, 0.3f, 0.1f), part(Voice::Piano, 1.10f, 0.1f, 0.25f, 0.05f), part(Voice::Marimba, 1.17f, 0.15f, 0.25f, 0.1f) };
    s.leadsB = { part(Voice::Piano, 1.10f, 0.1f, 0.25f, 0.05f), part(Voice::Flute, 1.04f, 0.1f, 0.3f, 0.1f), part(Voice::Harp, 1.17f, 0.15f, 0.3f, 0.1f, 1) };
    s.melodyDensity = 0.5;
    // Two guitars share the harmony, one strumming at pan -0.3 and one picking at 0.35. The
    // opposite signs put them on opposite sides; giving both the same sign would pile them up.
    s.comp = part(Voice::AcousticGuitar, 0.5f, -0.3f, 0.2f);
    s.compPattern = CompPattern::Strum;
    s.comp2 = part(Voice::AcousticGuitar, 0.35f, 0.35f, 0.2f);
    s.comp2Pattern = CompPattern::FingerPick;
    s.bass = part(Voice::UprightBass, 0.8f, 0.0f, 0.05f);
    s.bassPattern = BassPattern::RootFifth;
    s.drums = { line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.18f, 0.35f), line(Drum::Kick, "x.......x.x.....", 0.45f),
        line(Drum::Rim, "....x.......x...", 0.3f, -0.1f) };
    s.drumsB = { line(Drum::Tambourine, "....x.......x...", 0.25f, -0.35f) };
    // The fill repeats the shaker line of the normal bar unchanged, while the kick gets simpler
    // and the rim busier towards the end. The repeated line is a separate copy, so a new level or
    // pan for the shaker must be entered in both lists.
    s.fill = { line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.18f, 0.35f), line(Drum::Kick, "x.......x.......", 0.45f),
        line(Drum::Rim, "....x...x.x.x.xx", 0.3f, -0.1f) };
    s.reverbRoom = 0.5;
    s.reverbWet = 0.3;
    s.delayWet = 0.12;
    return s;
}

MusicStyle waltz()
{
    MusicStyle s;
    s.name = "waltz";
    s.bpmLow = 138;
    s.bpmHigh = 156;
    // Three beats of four steps make a bar of twelve, so the drum patterns below have 12
    // characters, not 16. The beat count, the pattern lengths and the two Waltz patterns for comp
    // and bass belong together and should change together.
    s.beatsPerBar = 3;
    s.tonics = { 2, 7, 9, 0 };
    s.progressionsA = { "C G7 G7 C", "C F G C", "C Am F G", "C C G7 C" };
    s.progressionsB = { "F C G C", "Am Em F G", "F G Em Am" };
    s.leads = { part(Voice::Fiddle, 1.04f, 0.15f, 0.35f), part(Voice::Accordion, 0.98f, 0.15f, 0.3f), part(Voice::Flute, 1.04f, 0.15f, 0.35f) };
    s.leadsB = { part(Voice::Accordion, 0.98f, -0.1f, 0.3f), part(Voice::Flute, 1.04f, 0.1f, 0.35f) };
    s.melodyDensity = 0.5;
    s.comp = part(Voice::AcousticGuitar, 0.5f, -0.25f, 0.25f);
    s.compPattern = CompPattern::Waltz;
    s.bass = part(Voice::UprightBass, 0.8f, 0.0f, 0.1f);
    s.bassPattern = BassPattern::Waltz;
    s.drums = { line(Drum::Brush, "x...o...o...", 0.3f, 0.2f), line(Drum::Shaker, "..o...o...o.", 0.15f, -0.3f) };
    s.drumsB = { line(Drum::Tambourine, "....x...x...", 0.2f, 0.35f) };
    s.reverbRoom = 0.6;
    s.reverbWet = 0.33;
    s.delayWet = 0.0;
    return s;
}

MusicStyle ambient()
{
    MusicStyle s;
    s.name = "ambient";
    s.bpmLow = 64;
    s.bpmHigh = 76;
    s.tonics = { 0, 2, 5, 7, 9, 4 };
    // The number after the colon is the chord's length in beats. Four chords of 8 make 32 beats,
    // or eight bars of four, so the harmony moves once every two bars.
    s.progressionsA = { "Cmaj7:8 Am7:8 Fmaj7:8 Gsus4:8", "Cadd9:8 Fmaj7:8 Am7:8 G6:8", "Fmaj7:8 Cmaj7:8 Dm7:8 Am7:8" };
    s.progressionsB = { "Am7:8 Fmaj7:8 Cmaj7:8 G:8", "Dm7:8 Fmaj7:8 Am7:8 Gsus4:8" };
    s.leads = { part(Voice::Celesta, 0.78f, 0.15f, 0.55f, 0.35f, 1), part(Voice::Vibraphone, 0.91f, 0.15f, 0.5f, 0.3f), part(Voice::Flute, 0.85f, 0.1f, 0.55f, 0.25f) };
    s.leadsB = { part(Voice::Harp, 0.91f, -0.15f, 0.55f, 0.3f, 1), part(Voice::Celesta, 0.78f, 0.15f, 0.55f, 0.35f, 1), part(Voice::GlassPad, 0.45f, 0.0f, 0.6f, 0.2f, 1) };
    s.melodyDensity = 0.35;
    // A coarse melody grid, a low density and full legato work together to give few, long notes.
    // Raising just one of them, say the density, still leaves the notes on the wide grid.
    s.melodyStep = 4;
    s.legato = 1.0;
    s.comp = part(Voice::Pad, 0.18f, 0.0f, 0.55f);
    s.compPattern = CompPattern::Sustain;
    s.comp2 = part(Voice::Harp, 0.4f, 0.3f, 0.5f, 0.2f);
    s.comp2Pattern = CompPattern::Arpeggio;
    s.bass = part(Voice::SubBass, 0.5f, 0.0f, 0.1f);
    s.bassPattern = BassPattern::Sustain;
    s.drums = { line(Drum::Shaker, "x...o...x...o...", 0.1f, 0.3f, 0.3f) };
    s.drumsB = { line(Drum::LofiKick, "x.........x.....", 0.25f, 0.0f, 0.2f) };
    s.reverbRoom = 0.88;
    s.reverbDamp = 0.4;
    s.reverbWet = 0.45;
    s.delayFeedback = 0.45;
    s.delayWet = 0.3;
    // One pass of a 32-beat progression lasts 30 seconds at 64 bpm and about 25 at 76, so 72
    // seconds is a little under two and a half to three passes. The other builders leave this
    // field at its default.
    s.targetSeconds = 72;
    return s;
}

// Also the base of jazzBallad(), which keeps the legato, the upright bass sound and the silent
// delay from here. Check both styles after changing one of those.
MusicStyle jazz()
{
    MusicStyle s;
    s.name = "jazz";
    s.bpmLow = 120;
    s.bpmHigh = 148;
    s.swing = 0.15;
    s.tonics = { 0, 5, 10, 3, 7 };
    // Chords without a length fill a bar, and ":2" gives half a bar of four beats. The second
    // entry has eight chords of 2 beats, 16 beats in all, so it spans the same four bars as the
    // first entry with its four plain chords.
    s.progressionsA = { "Cmaj7 Am7 Dm7 G7", "Cmaj7:2 A7:2 Dm7:2 G7:2 Em7:2 A7:2 Dm7:2 G7:2", "Fmaj7 Em7 Dm7 G7",
        "Cmaj7 C7 Fmaj7 Fm6 Em7 A7 Dm7 G7" };
    s.progressionsB = { "Em7 A7 Dm7 G7", "Fmaj7 Bb7 Em7 A7 Dm7 G7 Cmaj7 G7", "Am7 D7 Dm7 G7" };
    s.leads = { part(Voice::Vibraphone, 1.04f, 0.15f, 0.25f), part(Voice::Sax, 0.98f, -0.1f, 0.25f), part(Voice::Piano, 1.04f, 0.1f, 0.2f) };
    s.leadsB = { part(Voice::Sax, 0.98f, -0.1f, 0.25f), part(Voice::Piano, 1.04f, 0.1f, 0.2f), part(Voice::Vibraphone, 1.04f, 0.15f, 0.25f) };
    s.melodyDensity = 0.6;
    s.legato = 0.85;
    s.comp = part(Voice::Piano, 0.45f, -0.25f, 0.2f);
    s.compPattern = CompPattern::JazzComp;
    s.bass = part(Voice::UprightBass, 0.9f, 0.05f, 0.05f);
    s.bassPattern = BassPattern::Walking;
    s.drums = { line(Drum::Ride, "x...x.x.x...x.x.", 0.3f, 0.35f, 0.15f), line(Drum::ClosedHat, "....x.......x...", 0.2f, -0.25f),
        line(Drum::Kick, "o...o...o...o...", 0.2f), line(Drum::Brush, "..o.......o..o..", 0.2f, 0.1f) };
    s.drumsB = { line(Drum::Rim, "......o.......o.", 0.15f, -0.1f) };
    // Ride and hi-hat carry on exactly as in the normal bar so that the pulse does not break. The
    // brush is left out, and the snare enters on step 8, halfway through the bar.
    s.fill = { line(Drum::Ride, "x...x.x.x...x.x.", 0.3f, 0.35f, 0.15f), line(Drum::ClosedHat, "....x.......x...", 0.2f, -0.25f),
        line(Drum::Snare, "........o.ox.oxX", 0.3f, 0.05f), line(Drum::Kick, "x...............", 0.25f) };
    s.reverbRoom = 0.55;
    s.reverbWet = 0.25;
    s.delayWet = 0.0;
    return s;
}

MusicStyle jazzBallad()
{
    // Starts from the finished jazz style, so whatever is not assigned below is inherited. The
    // bass is an example: its sound stays the same and only its pattern changes, from Walking to
    // WalkingTwo.
    MusicStyle s = jazz();
    s.name = "jazzBallad";
    s.bpmLow = 64;
    s.bpmHigh = 74;
    s.swing = 0.14;
    s.tonics = { 3, 5, 10, 0 };
    s.progressionsA = { "Dm7 G7 Cmaj7 A7", "Cmaj7 Am7 Dm7 G7", "Fmaj7 Fm6 Em7 A7 Dm7 G7 Cmaj7 Cmaj7" };
    s.progressionsB = { "Em7 A7 Dm7 G7", "Am7 D7 Dm7 G7" };
    s.leads = { part(Voice::Sax, 0.98f, -0.05f, 0.35f), part(Voice::Piano, 1.04f, 0.1f, 0.3f) };
    s.leadsB = { part(Voice::Piano, 1.04f, 0.1f, 0.3f), part(Voice::Vibraphone, 1.04f, 0.15f, 0.35f) };
    s.melodyDensity = 0.45;
    s.comp = part(Voice::EPiano, 0.45f, -0.2f, 0.3f);
    s.compPattern = CompPattern::Sustain;
    s.bassPattern = BassPattern::WalkingTwo;
    s.drums = { line(Drum::Brush, "x.o.x.o.x.o.x.o.", 0.2f, 0.2f, 0.2f), line(Drum::Brush, "....X.......X...", 0.3f, -0.1f, 0.2f),
        line(Drum::Kick, "o.......o.......", 0.18f) };
    s.drumsB = { line(Drum::Ride, "x...x.x.x...x.x.", 0.18f, 0.35f, 0.2f) };
    // Clears the fill inherited from jazz(). Without this line the brushed ballad would carry the
    // ride and snare fill written for the faster style.
    s.fill = {};
    s.reverbRoom = 0.7;
    s.reverbWet = 0.35;
    return s;
}

// Also the base of hiphop(), and the one style name that styleFor() checks when it decides whether
// to add rain to a piece.
MusicStyle lofi()
{
    MusicStyle s;
    s.name = "lofi";
    s.bpmLow = 72;
    s.bpmHigh = 86;
    // The swing here is set on the sixteenths, through swing16, where jazz() uses the separate
    // swing field. A style derived from this one has to override swing16, since setting swing
    // would leave this value in force.
    s.swing16 = 0.06;
    s.tonics = { 0, 2, 5, 7, 9, 4 };
    s.progressionsA = { "Fmaj7 Em7 Dm7 Cmaj7", "Dm9 G7 Cmaj7 Am7", "Fmaj7 G6 Em7 Am7", "Cmaj7 Am9 Dm9 G13" };
    s.progressionsB = { "Am9 Dm9 Fmaj7 G7sus4", "Em7 Am7 Dm9 G7", "Fmaj7 Fm6 Cmaj7 A7" };
    s.leads = { part(Voice::Vibraphone, 0.98f, 0.15f, 0.3f, 0.2f), part(Voice::Flute, 0.91f, 0.1f, 0.35f, 0.2f), part(Voice::NylonGuitar, 1.10f, 0.2f, 0.3f, 0.2f),
        part(Voice::Piano, 0.98f, 0.1f, 0.3f, 0.2f) };
    s.leadsB = { part(Voice::Piano, 0.98f, 0.1f, 0.3f, 0.2f), part(Voice::Vibraphone, 0.98f, 0.15f, 0.3f, 0.2f), part(Voice::Flute, 0.91f, 0.1f, 0.35f, 0.2f) };
    s.melodyDensity = 0.4;
    s.legato = 0.8;
    s.comp = part(Voice::EPiano, 0.55f, -0.2f, 0.3f, 0.1f);
    s.compPattern = CompPattern::Lofi;
    s.bass = part(Voice::SubBass, 0.8f, 0.0f, 0.0f);
    s.bassPattern = BassPattern::Lofi;
    s.drums = { line(Drum::LofiKick, "x.......x.x.....", 0.75f), line(Drum::LofiSnare, "....x.......x...", 0.55f, 0.0f, 0.15f),
        line(Drum::ClosedHat, "x.o.x.o.x.o.x.o.", 0.25f, 0.25f) };
    s.drumsB = { line(Drum::Shaker, "..x...x...x...x.", 0.12f, -0.3f) };
    // The fill thins out as well as adding: the kick loses its step 10, the hi-hat stops after
    // step 10, and the snare gets two extra strokes on steps 14 and 15, leading into the next bar.
    s.fill = { line(Drum::LofiKick, "x.......x.......", 0.75f), line(Drum::LofiSnare, "....x.......x.xo", 0.55f, 0.0f, 0.15f),
        line(Drum::ClosedHat, "x.o.x.o.x.o.....", 0.25f, 0.25f) };
    s.reverbRoom = 0.5;
    s.reverbWet = 0.25;
    s.delayFeedback = 0.35;
    s.delayWet = 0.18;
    s.lofi = true;
    s.humanize = 0.012;
    return s;
}

MusicStyle hiphop()
{
    // Takes over the bass part and its pattern, the melody density, the legato, the room, the
    // delay and the humanising from lofi(). Harmony, leads, comp and all three drum lists are
    // replaced below.
    MusicStyle s = lofi();
    s.name = "hiphop";
    s.bpmLow = 86;
    s.bpmHigh = 94;
    s.swing16 = 0.05;
    // The minor scale goes with progressions built on Cm: its 3, 8 and 10 are the Eb, Ab and Bb of
    // those chords. Scale and progressions have to be changed as a pair, or melody and harmony
    // will disagree.
    s.scale = { 0, 2, 3, 5, 7, 8, 10 };
    s.tonics = { 9, 2, 4, 0 };
    s.progressionsA = { "Cm7 Fm7 Abmaj7 G7", "Cm9 Abmaj7 Fm7 G7", "Cm7 Cm7 Abmaj7 Bb" };
    s.progressionsB = { "Abmaj7 Bb Gm7 Cm7", "Fm7 Gm7 Abmaj7 G7" };
    s.leads = { part(Voice::Piano, 0.98f, 0.1f, 0.25f, 0.1f), part(Voice::Strings, 0.78f, 0.1f, 0.35f) };
    s.leadsB = { part(Voice::Strings, 0.78f, -0.1f, 0.35f), part(Voice::Flute, 0.91f, 0.1f, 0.3f, 0.15f) };
    s.comp = part(Voice::Piano, 0.45f, -0.2f, 0.25f);
    s.compPattern = CompPattern::Lofi;
    s.comp2 = part(Voice::Strings, 0.25f, 0.3f, 0.4f);
    s.comp2Pattern = CompPattern::Sustain;
    s.drums = { line(Drum::Kick, "x......x.x......", 0.8f), line(Drum::Snare, "....x.......x...", 0.6f, 0.0f, 0.12f),
        line(Drum::ClosedHat, "xoxoxoxoxoxoxoxo", 0.25f, 0.25f) };
    s.drumsB = { line(Drum::OpenHat, "..............x.", 0.2f, -0.25f), line(Drum::Clap, "....x.......x...", 0.25f, 0.1f) };
    s.fill = { line(Drum::Kick, "x......x.x......", 0.8f), line(Drum::Snare, "....x.......x.xx", 0.6f, 0.0f, 0.12f),
        line(Drum::ClosedHat, "xoxoxoxoxoxo....", 0.25f, 0.25f) };
    // The base style switched this on, so it has to be switched off explicitly. Dropping the line
    // would give hip-hop the lo-fi treatment as well.
    s.lofi = false;
    return s;
}

MusicStyle bossa()
{
    MusicStyle s;
    s.name = "bossa";
    s.bpmLow = 126;
    s.bpmHigh = 140;
    s.tonics = { 0, 2, 5, 7, 9 };
    s.progressionsA = { "Cmaj7 Cmaj7 Dm7 G7", "Cmaj7 Dm7 Em7 A7", "Fmaj7 Fm6 Cmaj7 A7", "Dm7 G7 Cmaj7 Cmaj7" };
    s.progressionsB = { "Dm7 G7 Em7 A7", "Fmaj7 Bb7 Em7 A7", "Dm9 G13 Cmaj9 A7b9" };
    s.leads = { part(Voice::Flute, 0.98f, 0.1f, 0.3f, 0.1f), part(Voice::Sax, 0.91f, 0.1f, 0.3f), part(Voice::Vibraphone, 0.98f, 0.15f, 0.3f) };
    s.leadsB = { part(Voice::Vibraphone, 0.98f, 0.15f, 0.3f), part(Voice::Piano, 0.98f, 0.1f, 0.25f), part(Voice::Flute, 0.98f, 0.1f, 0.3f, 0.1f) };
    s.melodyDensity = 0.45;
    s.comp = part(Voice::NylonGuitar, 0.6f, -0.25f, 0.2f);
    s.compPattern = CompPattern::Bossa;
    s.comp2 = part(Voice::EPiano, 0.22f, 0.3f, 0.35f);
    s.comp2Pattern = CompPattern::Sustain;
    s.bass = part(Voice::UprightBass, 0.8f, 0.0f, 0.05f);
    s.bassPattern = BassPattern::Bossa;
    // The rim pattern has 32 characters, two bars, while the shaker and kick have 16. Its strokes
    // fall on steps 0, 3, 6, 10 and 13 of the first bar and on 2, 5, 8 and 11 of the second, so
    // cutting it to 16 would lose the answering half.
    s.drums = { line(Drum::Rim, "x..x..x...x..x....x..x..x..x....", 0.4f, -0.15f), line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.18f, 0.3f),
        line(Drum::Kick, "x..x....x..x....", 0.4f) };
    s.drumsB = { line(Drum::ClosedHat, "..x...x...x...x.", 0.12f, 0.2f) };
    s.reverbRoom = 0.45;
    s.reverbWet = 0.25;
    s.delayWet = 0.08;
    return s;
}

MusicStyle tango()
{
    MusicStyle s;
    s.name = "tango";
    s.bpmLow = 112;
    s.bpmHigh = 122;
    // The last degree is 11, not the 10 of the other minor scales here. That is the B in G7, the
    // chord that pulls back to Cm in the progressions below.
    s.scale = { 0, 2, 3, 5, 7, 8, 11 };
    s.tonics = { 9, 2, 4, 7 };
    s.progressionsA = { "Cm Cm G7 G7", "Cm Fm G7 Cm", "Cm G7 G7 Cm" };
    s.progressionsB = { "Fm Cm G7 Cm", "Ab Fm G7 G7", "Fm Bb7 Eb G7" };
    s.leads = { part(Voice::Accordion, 0.98f, 0.1f, 0.25f), part(Voice::Fiddle, 0.98f, 0.15f, 0.3f) };
    s.leadsB = { part(Voice::Fiddle, 0.98f, 0.15f, 0.3f), part(Voice::Accordion, 0.98f, -0.1f, 0.25f), part(Voice::Piano, 1.04f, 0.1f, 0.25f) };
    s.melodyDensity = 0.6;
    s.legato = 0.7;
    s.comp = part(Voice::Piano, 0.5f, -0.2f, 0.2f);
    s.compPattern = CompPattern::Marcato;
    s.bass = part(Voice::UprightBass, 0.85f, 0.0f, 0.05f);
    s.bassPattern = BassPattern::Tango;
    // Only the B list is filled; the main drum list is not assigned, so the marcato piano and the
    // bass carry the beat. The rim falls on steps 0, 6 and 12, a grouping of 3+3+2 eighths.
    s.drumsB = { line(Drum::Rim, "x.....x.....x...", 0.25f, 0.2f) };
    s.reverbRoom = 0.45;
    s.reverbWet = 0.25;
    s.delayWet = 0.0;
    return s;
}

MusicStyle salsa()
{
    MusicStyle s;
    s.name = "salsa";
    s.bpmLow = 176;
    s.bpmHigh = 188;
    s.tonics = { 0, 2, 5, 7, 10 };
    s.progressionsA = { "C F G F", "Am Dm G C", "C G7 G7 C" };
    s.progressionsB = { "F G C Am", "Dm G7 C C" };
    s.leads = { part(Voice::Brass, 0.98f, 0.1f, 0.25f), part(Voice::Flute, 0.98f, 0.1f, 0.3f) };
    s.leadsB = { part(Voice::Piano, 1.04f, 0.1f, 0.2f), part(Voice::Brass, 0.98f, 0.1f, 0.25f) };
    s.melodyDensity = 0.4;
    s.legato = 0.75;
    s.comp = part(Voice::Piano, 0.5f, -0.2f, 0.2f);
    s.compPattern = CompPattern::Montuno;
    s.bass = part(Voice::ElectricBass, 0.85f, 0.0f, 0.05f);
    s.bassPattern = BassPattern::Tumbao;
    // The clave is a two-bar figure of 32 steps: three strokes in the first bar, on 0, 6 and 12,
    // and two in the second, on 4 and 8. The two congas share no step, so they sound like one
    // player with two drums.
    s.drums = { line(Drum::Clave, "x.....x.....x.......x...x.......", 0.4f, 0.1f), line(Drum::CongaHigh, "....x.........x.", 0.45f, 0.3f),
        line(Drum::CongaLow, "..........x.x...", 0.45f, 0.25f), line(Drum::Cowbell, "x...x...x...x...", 0.25f, -0.3f),
        line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.14f, -0.1f) };
    // The clave goes on through the fill because it is the thread the rhythm hangs on. The toms
    // interlock in the second half, high on 8, 10, 12, 14 and mid on 9, 11, 13, 15, which makes a
    // steady run of sixteenths.
    s.fill = { line(Drum::Clave, "x.....x.....x.......x...x.......", 0.4f, 0.1f), line(Drum::TomHigh, "........x.x.x.x.", 0.4f, 0.2f),
        line(Drum::TomMid, ".........x.x.x.x", 0.4f, -0.2f) };
    s.reverbRoom = 0.45;
    s.reverbWet = 0.22;
    s.delayWet = 0.0;
    return s;
}

MusicStyle tropical()
{
    MusicStyle s;
    s.name = "tropical";
    s.bpmLow = 104;
    s.bpmHigh = 116;
    s.tonics = { 0, 2, 5, 7, 10 };
    s.progressionsA = { "C F G C", "C Am F G", "F G C C", "C C G7 G7 C C F G" };
    s.progressionsB = { "F G Em Am", "F C G C", "Dm G C Am" };
    s.leads = { part(Voice::SteelPan, 1.10f, 0.1f, 0.3f, 0.15f), part(Voice::Marimba, 1.10f, 0.1f, 0.25f, 0.1f) };
    s.leadsB = { part(Voice::Marimba, 1.10f, -0.1f, 0.25f, 0.1f), part(Voice::SteelPan, 1.10f, 0.1f, 0.3f, 0.15f), part(Voice::Flute, 0.98f, 0.1f, 0.3f) };
    s.melodyDensity = 0.55;
    s.comp = part(Voice::Ukulele, 0.5f, -0.3f, 0.2f);
    s.compPattern = CompPattern::Strum;
    s.comp2 = part(Voice::NylonGuitar, 0.3f, 0.35f, 0.2f);
    s.comp2Pattern = CompPattern::Offbeat;
    s.bass = part(Voice::ElectricBass, 0.85f, 0.0f, 0.05f);
    s.bassPattern = BassPattern::Calypso;
    // Low conga on steps 0, 6 and 8, high conga on 2, 4, 10, 12 and 14: the two never meet on a
    // step. Keep it so when editing either one, since together they form a single line.
    s.drums = { line(Drum::CongaLow, "x.....x.x.......", 0.4f, 0.3f), line(Drum::CongaHigh, "..x.x.....x.x.x.", 0.35f, 0.35f),
        line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.18f, -0.3f), line(Drum::Kick, "x.......x.......", 0.45f), line(Drum::Rim, "....x.......x...", 0.25f, -0.1f) };
    s.drumsB = { line(Drum::Tambourine, "....x.......x...", 0.22f, -0.35f) };
    // Both bongo patterns have to be read together: the low drum fills the gaps between the
    // strokes of the high one from step 8 on. Shaker and kick stay to hold the beat, while the
    // congas make room.
    s.fill = { line(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0.18f, -0.3f), line(Drum::Kick, "x.......x.......", 0.45f),
        line(Drum::BongoHigh, "........x.x.x.x.", 0.4f, 0.3f), line(Drum::BongoLow, ".........x.x.x.x", 0.4f, 0.1f) };
    s.reverbRoom = 0.5;
    s.reverbWet = 0.27;
    s.delayWet = 0.12;
    return s;
}

MusicStyle reggae()
{
    MusicStyle s;
    s.name = "reggae";
    s.bpmLow = 72;
    s.bpmHigh = 82;
    s.swing16 = 0.03;
    s.tonics = { 7, 9, 2, 0 };
    s.progressionsA = { "C F C G", "C Am F G", "Am G F G", "C C F F" };
    s.progressionsB = { "F G Am Am", "Dm G C Am" };
    s.leads = { part(Voice::SteelPan, 1.10f, 0.1f, 0.3f, 0.2f), part(Voice::Flute, 0.98f, 0.1f, 0.3f, 0.2f) };
    s.leadsB = { part(Voice::Marimba, 1.10f, -0.1f, 0.3f, 0.2f), part(Voice::SteelPan, 1.10f, 0.1f, 0.3f, 0.2f) };
    s.melodyDensity = 0.5;
    // The Skank and Offbeat patterns are split between clavinet and organ on opposite sides, the
    // organ much quieter. The clavinet also feeds the delay, for which this style sets its own
    // feedback and level.
    s.comp = part(Voice::Clav, 0.45f, -0.25f, 0.25f, 0.15f);
    s.compPattern = CompPattern::Skank;
    s.comp2 = part(Voice::Organ, 0.28f, 0.25f, 0.2f);
    s.comp2Pattern = CompPattern::Offbeat;
    s.bass = part(Voice::ElectricBass, 0.95f, 0.0f, 0.0f);
    s.bassPattern = BassPattern::Reggae;
    // Kick and rim strike together on step 8, the third beat, and the first beat has no kick. This
    // is the one-drop beat of reggae; a kick on step 0 would turn it into an ordinary rock
    // pattern.
    s.drums = { line(Drum::Kick, "........x.......", 0.8f), line(Drum::Rim, "........x.......", 0.45f, -0.1f, 0.2f),
        line(Drum::ClosedHat, "x.o.x.o.x.o.x.o.", 0.22f, 0.25f) };
    s.drumsB = { line(Drum::Shaker, "..x...x...x...x.", 0.14f, -0.3f) };
    s.fill = { line(Drum::Kick, "........x.......", 0.8f), line(Drum::Rim, "........x.x.x.xx", 0.45f, -0.1f, 0.2f),
        line(Drum::TomMid, "..x...x.........", 0.35f, 0.2f) };
    s.reverbRoom = 0.5;
    s.reverbWet = 0.25;
    s.delayFeedback = 0.4;
    s.delayWet = 0.2;
    return s;
}

// Also the base of cinematicHope(), which keeps the tempo, the keys, the accompaniment, the bass,
// the long reverb and the crash setting.
MusicStyle cinematic()
{
    MusicStyle s;
    s.name = "cinematic";
    s.bpmLow = 76;
    s.bpmHigh = 90;
    s.scale = { 0, 2, 3, 5, 7, 8, 10 };
    s.tonics = { 0, 2, 5, 7, 9 };
    s.progressionsA = { "Cm Ab Eb Bb", "Cm Bb Ab G", "Cm Ab Fm G", "Ab Eb Bb Cm" };
    s.progressionsB = { "Fm Cm Ab Bb", "Ab Bb Cm Cm", "Eb Bb Fm G" };
    s.leads = { part(Voice::Horn, 1.04f, 0.0f, 0.5f), part(Voice::Strings, 0.98f, 0.1f, 0.5f) };
    s.leadsB = { part(Voice::Strings, 0.98f, 0.1f, 0.5f), part(Voice::Horn, 1.04f, 0.0f, 0.5f) };
    s.melodyDensity = 0.4;
    s.melodyStep = 4;
    s.legato = 1.0;
    s.comp = part(Voice::Strings, 0.38f, -0.2f, 0.5f);
    s.compPattern = CompPattern::Sustain;
    s.comp2 = part(Voice::Piano, 0.35f, 0.25f, 0.45f);
    s.comp2Pattern = CompPattern::Arpeggio;
    s.bass = part(Voice::Contrabass, 0.7f, 0.0f, 0.3f);
    s.bassPattern = BassPattern::Sustain;
    s.drums = { line(Drum::Taiko, "X.......x.x.....", 0.55f, 0.0f, 0.4f), line(Drum::TomLow, "............x.x.", 0.35f, 0.2f, 0.4f) };
    s.drumsB = { line(Drum::TomMid, "x...x...x...x...", 0.25f, -0.2f, 0.4f) };
    // One drum stroke on the first step, then toms that go from every second step to every step
    // over the last beat, so the bar builds up towards the next section.
    s.fill = { line(Drum::Taiko, "X...............", 0.55f, 0.0f, 0.4f), line(Drum::TomMid, "....x.x.x.x.xxxx", 0.4f, -0.2f, 0.4f) };
    s.crashOnSection = true;
    s.reverbRoom = 0.86;
    s.reverbWet = 0.42;
    s.delayWet = 0.0;
    return s;
}

MusicStyle cinematicHope()
{
    MusicStyle s = cinematic();
    s.name = "cinematicHope";
    // The base style is minor, so the major scale must be set here along with the major
    // progressions. With the inherited scale the melody would use Eb, step 3, against the E in the
    // C chord.
    s.scale = { 0, 2, 4, 5, 7, 9, 11 };
    s.progressionsA = { "C G Am F", "F C G Am", "C Em Am F" };
    s.progressionsB = { "F G Am Em", "Am F C G" };
    s.leads = { part(Voice::Strings, 0.98f, 0.1f, 0.5f), part(Voice::Piano, 1.04f, 0.1f, 0.45f), part(Voice::Horn, 1.04f, 0.0f, 0.5f) };
    s.leadsB = { part(Voice::Horn, 1.04f, 0.0f, 0.5f), part(Voice::Strings, 0.98f, 0.1f, 0.5f) };
    s.drums = { line(Drum::Taiko, "X...............", 0.4f, 0.0f, 0.45f), line(Drum::Shaker, "x.o.x.o.x.o.x.o.", 0.1f, 0.3f, 0.3f) };
    s.drumsB = { line(Drum::TomLow, "........x...x.x.", 0.3f, 0.2f, 0.4f) };
    // Starts from the same quiet taiko as the normal bar, at 0.4 and not the 0.55 of the base
    // style, and holds the toms back until step 8. All three drum lists are replaced, so none of
    // the darker kit is left over.
    s.fill = { line(Drum::Taiko, "X...............", 0.4f, 0.0f, 0.45f), line(Drum::TomMid, "........x.x.xxxx", 0.3f, -0.2f, 0.4f) };
    return s;
}

MusicStyle chiptune()
{
    MusicStyle s;
    s.name = "chiptune";
    s.bpmLow = 132;
    s.bpmHigh = 148;
    s.tonics = { 0, 2, 7, 9 };
    s.progressionsA = { "C Am F G", "C G Am F", "F G Em Am", "C F C G" };
    s.progressionsB = { "Am F C G", "F G C C", "Dm G Em Am" };
    s.leads = { part(Voice::SquareLead, 0.91f, 0.0f, 0.1f, 0.15f) };
    s.leadsB = { part(Voice::MusicBox, 0.98f, 0.1f, 0.2f, 0.15f, 1), part(Voice::SquareLead, 0.91f, 0.0f, 0.1f, 0.15f) };
    s.melodyDensity = 0.65;
    s.legato = 0.8;
    s.comp = part(Voice::PulseArp, 0.3f, -0.2f, 0.1f);
    s.compPattern = CompPattern::ChipArp;
    // The bass is raised an octave, which no other bass part in these builders does. The zero
    // before the 1 is the delay, written out just to reach the octave argument.
    s.bass = part(Voice::TriangleBass, 0.8f, 0.0f, 0.0f, 0.0f, 1);
    s.bassPattern = BassPattern::Octaves;
    s.drums = { line(Drum::ChipKick, "x.......x.x.....", 0.6f), line(Drum::ChipSnare, "....x.......x...", 0.45f),
        line(Drum::ChipHat, "x.x.x.x.x.x.x.x.", 0.25f, 0.2f), line(Drum::Woodblock, "x...x...x...x...", 0.12f, -0.3f) };
    s.drumsB = { line(Drum::Woodblock, "......x.......x.", 0.2f, 0.35f) };
    s.fill = { line(Drum::ChipKick, "x.......x.......", 0.6f), line(Drum::ChipSnare, "....x...x.x.xxxx", 0.45f) };
    s.reverbRoom = 0.3;
    s.reverbWet = 0.12;
    s.delayWet = 0.15;
    // Zero humanising keeps the notes strictly on the grid, as a sound chip would play them.
    // synthwave() does the same for its sequencer feel.
    s.humanize = 0.0;
    return s;
}

MusicStyle funk()
{
    MusicStyle s;
    s.name = "funk";
    s.bpmLow = 98;
    s.bpmHigh = 110;
    s.swing16 = 0.03;
    // Minor with a raised sixth: 9 is the A in F7 and F9, the chords that alternate with Cm7
    // below. The 8 of the plain minor scale would rub against them.
    s.scale = { 0, 2, 3, 5, 7, 9, 10 };
    s.tonics = { 4, 9, 2, 7 };
    s.progressionsA = { "Cm7 Cm7 F7 F7", "Cm7 F9 Cm7 F9", "Cm9 Cm9 F7 Gm7" };
    s.progressionsB = { "Ebmaj7 Dm7 Cm7 F9", "Fm7 Gm7 Abmaj7 Bb7", "Abmaj7 Bb7 Cm7 Cm7" };
    s.leads = { part(Voice::Brass, 0.98f, 0.1f, 0.2f), part(Voice::SynthLead, 0.91f, 0.1f, 0.2f, 0.1f), part(Voice::Sax, 0.98f, 0.1f, 0.2f) };
    s.leadsB = { part(Voice::Sax, 0.98f, -0.1f, 0.2f), part(Voice::Brass, 0.98f, 0.1f, 0.2f) };
    s.melodyDensity = 0.55;
    s.legato = 0.6;
    s.comp = part(Voice::Clav, 0.45f, -0.3f, 0.1f);
    s.compPattern = CompPattern::Funk;
    s.comp2 = part(Voice::Organ, 0.2f, 0.3f, 0.2f);
    s.comp2Pattern = CompPattern::Sustain;
    s.bass = part(Voice::ElectricBass, 0.95f, 0.0f, 0.0f);
    s.bassPattern = BassPattern::Funk;
    s.drums = { line(Drum::Kick, "x..x......x..x..", 0.8f), line(Drum::Snare, "....X..o.o..X..o", 0.55f, 0.0f, 0.12f),
        line(Drum::ClosedHat, "XoxoXoxoXoxoXoxo", 0.28f, 0.25f), line(Drum::OpenHat, "..............x.", 0.22f, 0.25f) };
    s.drumsB = { line(Drum::Tambourine, "....x.......x...", 0.25f, -0.35f), line(Drum::Clap, "....x.......x...", 0.25f, 0.1f) };
    // The snare keeps its normal figure up to step 9 and then plays every step to the end. The
    // hi-hat drops out from step 8 so that the run is heard clearly.
    s.fill = { line(Drum::Kick, "x..x......x.....", 0.8f), line(Drum::Snare, "....X..o.oxoXxXx", 0.55f, 0.0f, 0.12f),
        line(Drum::ClosedHat, "XoxoXoxo........", 0.28f, 0.25f) };
    s.crashOnSection = true;
    s.reverbRoom = 0.35;
    s.reverbWet = 0.18;
    s.delayWet = 0.0;
    return s;
}

MusicStyle celtic()
{
    MusicStyle s;
    s.name = "celtic";
    s.bpmLow = 96;
    s.bpmHigh = 110;
    // Each beat divides into three, so a bar of four beats has 4 x 3 = 12 steps. The drum patterns
    // have 12 characters as in the waltz, but they group as four threes here and not as three
    // fours. CompoundArp and the Compound bass go with this division.
    s.stepsPerBeat = 3;
    s.melodyStep = 1;
    // A major scale with a lowered seventh: 10 is the Bb that the progressions use as a chord of
    // its own next to C and F.
    s.scale = { 0, 2, 4, 5, 7, 9, 10 };
    s.tonics = { 2, 7, 9 };
    s.progressionsA = { "C F C G", "C Bb F C", "C Am F G" };
    s.progressionsB = { "Am F C G", "F C Bb C", "Am G F G" };
    s.leads = { part(Voice::Flute, 0.98f, 0.1f, 0.3f, 0.0f, 1), part(Voice::Fiddle, 0.98f, 0.15f, 0.3f) };
    s.leadsB = { part(Voice::Fiddle, 0.98f, 0.15f, 0.3f), part(Voice::Flute, 0.98f, 0.1f, 0.3f, 0.0f, 1), part(Voice::Harp, 1.10f, 0.1f, 0.35f, 0.0f, 1) };
    s.melodyDensity = 0.7;
    s.comp = part(Voice::AcousticGuitar, 0.45f, -0.25f, 0.25f);
    s.compPattern = CompPattern::CompoundArp;
    s.bass = part(Voice::UprightBass, 0.75f, 0.0f, 0.1f);
    s.bassPattern = BassPattern::Compound;
    s.drums = { line(Drum::Bodhran, "X.ox.ox.ox.o", 0.55f, 0.1f, 0.2f) };
    s.drumsB = { line(Drum::Tambourine, "...x.....x..", 0.2f, -0.3f) };
    s.fill = { line(Drum::Bodhran, "X.ox.ox.xxxx", 0.55f, 0.1f, 0.2f) };
    s.reverbRoom = 0.55;
    s.reverbWet = 0.3;
    s.delayWet = 0.0;
    return s;
}

MusicStyle synthwave()
{
    MusicStyle s;
    s.name = "synthwave";
    s.bpmLow = 96;
    s.bpmHigh = 108;
    s.scale = { 0, 2, 3, 5, 7, 8, 10 };
    s.tonics = { 9, 4, 2, 0 };
    s.progressionsA = { "Cm Ab Eb Bb", "Cm Bb Ab Bb", "Ab Bb Cm Cm", "Cm Eb Bb Ab" };
    s.progressionsB = { "Fm Ab Eb Bb", "Ab Bb Gm Cm" };
    s.leads = { part(Voice::SynthLead, 0.98f, 0.0f, 0.35f, 0.3f) };
    s.leadsB = { part(Voice::Sax, 0.98f, 0.1f, 0.4f, 0.2f), part(Voice::SynthLead, 0.98f, 0.0f, 0.35f, 0.3f) };
    s.melodyDensity = 0.45;
    s.comp = part(Voice::Pad, 0.3f, 0.0f, 0.45f);
    s.compPattern = CompPattern::Sustain;
    s.comp2 = part(Voice::PulseArp, 0.25f, 0.3f, 0.3f, 0.3f);
    s.comp2Pattern = CompPattern::SynthArp;
    s.bass = part(Voice::SynthBass, 0.85f, 0.0f, 0.0f);
    s.bassPattern = BassPattern::Octaves;
    // The kick marks each beat, on steps 0, 4, 8 and 12, and the hi-hat sits halfway between. The
    // snare has far more reverb than the kick, 0.45 against the default 0.1, which gives the large
    // backbeat of the style.
    s.drums = { line(Drum::Kick, "x...x...x...x...", 0.75f), line(Drum::Snare, "....X.......X...", 0.6f, 0.0f, 0.45f),
        line(Drum::ClosedHat, "..x...x...x...x.", 0.25f, 0.25f) };
    s.drumsB = { line(Drum::Clap, "....x.......x...", 0.3f, 0.0f, 0.4f), line(Drum::ClosedHat, "o.o.o.o.o.o.o.o.", 0.15f, -0.25f) };
    // A roll down the toms: high on steps 8 and 9, mid on 10 and 11, low from 12 to 15. The pan
    // moves with it, from 0.3 through 0 to -0.3, and the kick stops after step 8 to leave it room.
    s.fill = { line(Drum::Kick, "x...x...x.......", 0.75f), line(Drum::TomHigh, "........xx......", 0.45f, 0.3f, 0.4f),
        line(Drum::TomMid, "..........xx....", 0.45f, 0.0f, 0.4f), line(Drum::TomLow, "............xxxx", 0.45f, -0.3f, 0.4f) };
    s.crashOnSection = true;
    s.reverbRoom = 0.75;
    s.reverbWet = 0.35;
    s.delayFeedback = 0.4;
    s.delayWet = 0.25;
    s.humanize = 0.0;
    return s;
}

MusicStyle ragtime()
{
    MusicStyle s;
    s.name = "ragtime";
    s.bpmLow = 96;
    s.bpmHigh = 104;
    s.tonics = { 0, 7, 5, 2 };
    s.progressionsA = { "C C G7 G7 G7 G7 C C", "C A7 D7 G7", "C C7 F Fm C G7 C C" };
    s.progressionsB = { "F F C C D7 G7 C G7", "Am E7 Am A7 Dm G7 C G7" };
    // An old upright, its strings a little apart: a honky-tonk shimmer on every note.
    PartSound upright = part(Voice::Piano, 1.10f, 0.1f, 0.2f);
    // Must come before the part is copied into the lead lists below. A detune set on the variable
    // after that would not reach the copies.
    upright.detuneCents = 9.0f;
    s.leads = { upright };
    s.leadsB = { upright };
    // A right hand of sixteenths that lean across the beat: short-long-short figures, notes
    // struck just before a beat and held over it, a rest where the beat falls.
    s.melodyStep = 1;
    // Each figure is four characters, one beat at four steps to the beat. "xx.x" and "x..x" are
    // listed twice, so an even draw over the nine entries would pick each of them two times in
    // nine. Keep new figures at four characters.
    s.melodyFigures = { "xx.x", "x.xx", "x..x", ".x.x", "xx.x", "x.x.", ".xx.", "xxxx", "x..x" };
    s.melodyDensity = 0.7;
    s.melodyLow = 2;
    s.melodyHigh = 19;
    s.legato = 0.85;
    // Comp and bass are the left hand of the same piano, so both use a Stride pattern and the
    // piano voice. They are detuned less than the lead, 7 and 5 cents against 9, which keeps the
    // low notes firmer than the melody.
    s.comp = part(Voice::Piano, 0.55f, -0.1f, 0.15f);
    s.comp.detuneCents = 7.0f;
    s.compPattern = CompPattern::Stride;
    s.bass = part(Voice::Piano, 0.62f, -0.15f, 0.12f);
    s.bass.detuneCents = 5.0f;
    s.bassPattern = BassPattern::Stride;
    // A solo piano: no drums to hiss under it.
    s.reverbRoom = 0.35;
    s.reverbWet = 0.18;
    s.delayWet = 0.0;
    s.humanize = 0.004;
    return s;
}

MusicStyle cityPop()
{
    MusicStyle s;
    s.name = "citypop";
    s.bpmLow = 104;
    s.bpmHigh = 116;
    s.tonics = { 2, 4, 5, 9 };
    // Lengths can be mixed within one progression. The first entry has three chords of a whole bar
    // and two of 2 beats, 4 + 4 + 4 + 2 + 2 = 16 beats, so it is four bars long like the others.
    s.progressionsA = { "Fmaj7 E7 Am7 Gm7:2 C7:2", "Fmaj7 G6 Em7 Am7", "Dm7 G7 Cmaj7 Am7", "Fmaj7 Fm7 Em7 A7" };
    s.progressionsB = { "Dm7 Em7 Fmaj7 G7sus4", "Bbmaj7 A7 Dm7 G7", "Fmaj7 G6 Am7 Am7" };
    s.leads = { part(Voice::Sax, 0.98f, 0.05f, 0.3f, 0.1f), part(Voice::SynthLead, 0.91f, 0.05f, 0.3f, 0.15f) };
    s.leadsB = { part(Voice::Vibraphone, 1.04f, 0.15f, 0.3f, 0.1f), part(Voice::Brass, 0.98f, 0.0f, 0.25f) };
    s.melodyDensity = 0.55;
    s.legato = 0.8;
    s.comp = part(Voice::EPiano, 0.45f, -0.2f, 0.3f);
    s.compPattern = CompPattern::JazzComp;
    s.comp2 = part(Voice::Clav, 0.22f, 0.35f, 0.15f);
    s.comp2Pattern = CompPattern::Funk;
    s.bass = part(Voice::ElectricBass, 0.9f, 0.0f, 0.0f);
    s.bassPattern = BassPattern::CityPop;
    s.drums = { line(Drum::Kick, "x.......x.x.....", 0.75f), line(Drum::Snare, "....x.......x...", 0.55f, 0.0f, 0.2f),
        line(Drum::ClosedHat, "xoxoxoxoxoxoxoxo", 0.28f, 0.25f), line(Drum::OpenHat, "..............x.", 0.18f, 0.25f) };
    s.drumsB = { line(Drum::Tambourine, "....x.......x...", 0.22f, -0.35f) };
    s.fill = { line(Drum::Kick, "x.......x.......", 0.75f), line(Drum::Snare, "....x.......xxxx", 0.55f, 0.0f, 0.2f),
        line(Drum::ClosedHat, "xoxoxoxo........", 0.28f, 0.25f) };
    s.crashOnSection = true;
    s.reverbRoom = 0.5;
    s.reverbWet = 0.25;
    s.delayWet = 0.12;
    return s;
}

MusicStyle rainPiano()
{
    MusicStyle s;
    s.name = "rain";
    s.bpmLow = 66;
    s.bpmHigh = 74;
    s.tonics = { 0, 2, 5, 7, 9 };
    s.progressionsA = { "Fmaj7 Em7 Am7 Cmaj7", "Cmaj7 Em7 Fmaj7 G6", "Am7 Fmaj7 Cmaj7 G" };
    s.progressionsB = { "Dm7 Em7 Fmaj7 G", "Fmaj7 G Em7 Am7" };
    s.leads = { part(Voice::Piano, 1.04f, 0.1f, 0.45f, 0.1f) };
    s.leadsB = { part(Voice::Piano, 1.04f, 0.1f, 0.45f, 0.1f), part(Voice::Celesta, 0.85f, 0.15f, 0.5f, 0.2f, 1) };
    s.melodyDensity = 0.35;
    s.legato = 1.0;
    s.comp = part(Voice::Piano, 0.38f, -0.15f, 0.45f);
    s.compPattern = CompPattern::Arpeggio;
    s.comp2 = part(Voice::Pad, 0.12f, 0.0f, 0.5f);
    s.comp2Pattern = CompPattern::Sustain;
    s.bass = part(Voice::Piano, 0.5f, -0.1f, 0.3f);
    s.bassPattern = BassPattern::RootFifth;
    s.reverbRoom = 0.8;
    s.reverbWet = 0.4;
    s.delayWet = 0.0;
    // Set here because the rain belongs to the style itself. For lo-fi pieces styleFor() sets the
    // same flag, going by the piece name. No drum list is assigned, so the piano and pad are left
    // alone with the rain.
    s.rain = true;
    return s;
}

// An exact pairing of a piece with a style. The views point at string literals, which live as long
// as the program, so the table owns nothing. The style must be a name that byName() knows, or
// styleFor() will throw for that piece.
struct Known {
    std::string_view piece;
    std::string_view style;
};

// The pieces the game and the sketches ask for by name, and the mood each is written in.
constexpr Known kKnownPieces[] = {
    { "tutorialambient", "ambient" },
    { "puzzle_jazz", "jazz" },
    { "acoustic_campfire_waltz", "waltz" },
    { "jazz_blue_hour", "jazzBallad" },
    { "latin_plaza_at_noon", "bossa" },
    { "latin_little_tango", "tango" },
    { "tropical_island_hop", "reggae" },
    { "cinematic_first_light", "cinematicHope" },
    { "folk_celtic_meadow", "celtic" },
    { "ragtime_old_piano", "ragtime" },
    { "FunkBgm", "funk" },
    { "marunouchi", "citypop" },
    { "amaoto", "rain" },
    { "acoustic03", "waltz" },
    { "hiphop01", "hiphop" },
    { "cinema02", "cinematicHope" },
    { "tokyo01", "citypop" },
    { "latin01", "bossa" },
    { "latin02", "salsa" },
};

// A word to look for inside a piece name, and the style it stands for. Several words may lead to
// one style, as "latin" and "bossa" do. As in the table above, the style must be known to
// byName().
struct Keyword {
    std::string_view word;
    std::string_view style;
};

// The order decides, because the first word found wins. Narrow words stand before broad ones:
// "jazz_ballad" reaches "ballad" before "jazz", and "latin_tango" reaches "tango" before "latin".
// "acoustic" comes last, so "acoustic_waltz" becomes a waltz.
constexpr Keyword kKeywords[] = {
    { "waltz", "waltz" },
    { "ambient", "ambient" },
    { "ballad", "jazzBallad" },
    { "jazz", "jazz" },
    { "lofi", "lofi" },
    { "hiphop", "hiphop" },
    { "tango", "tango" },
    { "salsa", "salsa" },
    { "bossa", "bossa" },
    { "latin", "bossa" },
    { "reggae", "reggae" },
    { "island", "reggae" },
    { "tropical", "tropical" },
    { "cinema", "cinematic" },
    { "chip", "chiptune" },
    { "funk", "funk" },
    { "celtic", "celtic" },
    { "folk", "celtic" },
    { "synth", "synthwave" },
    { "rag", "ragtime" },
    { "city", "citypop" },
    { "tokyo", "citypop" },
    { "rain", "rain" },
    { "acoustic", "acoustic" },
};

}

// Works for any name, the empty one included, and does not check that the style exists. Comparison
// is case-sensitive: "FunkBgm" does not contain "funk" and gets its style from the exact table.
std::string StyleCatalogue::styleNameFor(std::string_view pieceName)
{
    // Exact names go first so that they can overrule the keywords. "latin02" is a salsa here,
    // although the word "latin" would make it a bossa, and "amaoto" contains no keyword at all.
    for (const Known& k : kKnownPieces)
        if (k.piece == pieceName)
            return std::string(k.style);
    for (const Keyword& k : kKeywords)
        if (pieceName.find(k.word) != std::string_view::npos)
            return std::string(k.style);
    // The fallback has to be a name that byName() knows, since it is passed on unchecked.
    return "acoustic";
}

namespace {

// Pieces that share a style would share its drum grid and its form; each of these gets a groove,
// a form and a sound of its own, after what its title promises.
void giveOwnGroove(MusicStyle& s, std::string_view piece)
{
    // Names are compared whole, and a piece not listed leaves the style untouched. Each branch
    // edits a style that is already complete, so what it does not assign comes from the piece's
    // base style, here lofi.
    if (piece == "lofi_rainy_desk") {
        s.form = "AABA";
    } else if (piece == "lofi_paper_lanterns") {
        // A slow, straight festival night: pentatonic harp and music box over a rim and shaker.
        s.bpmLow = 66;
        s.bpmHigh = 72;
        s.swing16 = 0.0;
        // Five degrees, leaving out the 5 and 11 of the major scale. The pentatonic flag is set
        // along with it. The progressions are not replaced, so the seventh chords of the lofi
        // style stay under the melody.
        s.scale = { 0, 2, 4, 7, 9 };
        s.pentatonic = true;
        s.leads = { part(Voice::Harp, 0.98f, 0.15f, 0.35f, 0.2f), part(Voice::MusicBox, 0.85f, 0.1f, 0.4f, 0.25f) };
        s.leadsB = { part(Voice::Flute, 0.91f, -0.1f, 0.4f, 0.2f), part(Voice::Harp, 0.98f, 0.15f, 0.35f, 0.2f) };
        s.drums = { line(Drum::LofiKick, "x.....x.........", 0.7f), line(Drum::Rim, "....x.......x..o", 0.35f, 0.1f, 0.2f),
            line(Drum::Shaker, "x.x.x.x.x.x.x.x.", 0.12f, -0.3f) };
        s.drumsB = { line(Drum::Tambourine, "........x.......", 0.15f, 0.3f) };
        s.fill = { line(Drum::LofiKick, "x.....x.........", 0.7f), line(Drum::Rim, "....x...x.x.x.xx", 0.35f, 0.1f, 0.2f) };
        s.form = "ABAB";
    } else if (piece == "lofi_midnight_tape") {
        // A late, heavier boom-bap with busy, swung hats and a tape-worn electric piano.
        s.bpmLow = 88;
        // Fields not named here, such as the progressions, bass, comp and leadsB, stay as lofi()
        // set them. The three drum lists are replaced together so that the fill keeps the same
        // kick figure as the normal bar up to step 10.
        s.bpmHigh = 94;
        s.swing16 = 0.1;
        s.leads = { part(Voice::EPiano, 0.98f, 0.1f, 0.3f, 0.2f), part(Voice::Vibraphone, 0.98f, 0.15f, 0.3f, 0.25f) };
        s.drums = { line(Drum::LofiKick, "x..x......x..x..", 0.8f), line(Drum::LofiSnare, "....x..o....x...", 0.55f, 0.0f, 0.15f),
            line(Drum::ClosedHat, "xxxoxxxoxxxoxxxo", 0.2f, 0.25f) };
        s.drumsB = { line(Drum::OpenHat, "......x.......x.", 0.14f, -0.25f) };
        s.fill = { line(Drum::LofiKick, "x..x......x.....", 0.8f), line(Drum::LofiSnare, "....x..o..x.xxxX", 0.55f, 0.0f, 0.15f) };
        s.form = "AABB";
    } else if (piece == "ambient_soft_horizon") {
        s.form = "ABAB";
    } else if (piece == "ambient_northern_sky") {
        // Slow three-time under a cold minor sky, a heartbeat kick and barely any shaker.
        s.beatsPerBar = 3;
        // With three beats to the bar, the 8-beat chords of the ambient style would no longer end
        // on a bar line. Six beats make two bars of three, so four chords give 24 beats, or eight
        // whole bars. Both progression lists have to be replaced for this.
        s.progressionsA = { "Am7:6 Fmaj7:6 Cmaj7:6 Em7:6", "Am7:6 Dm7:6 Fmaj7:6 Em7:6" };
        s.progressionsB = { "Fmaj7:6 G6:6 Am7:6 Em7:6", "Dm7:6 Am7:6 Fmaj7:6 Gsus4:6" };
        s.leads = { part(Voice::GlassPad, 0.5f, 0.0f, 0.6f, 0.2f, 1), part(Voice::Celesta, 0.78f, 0.15f, 0.55f, 0.35f, 1) };
        s.drums = { line(Drum::Shaker, "x...........", 0.08f, 0.3f, 0.3f) };
        // Patterns of 12 steps, to match the shorter bar. Both drum lists are rewritten, and the
        // ambient style has no fill that would need the same change.
        s.drumsB = { line(Drum::LofiKick, "x...x.......", 0.22f, 0.0f, 0.2f) };
        s.form = "ABBA";
    } else if (piece == "tutorialambient") {
        // A brighter, quicker pulse that keeps a first puzzle moving.
        s.bpmLow = 80;
        s.bpmHigh = 86;
        s.leads = { part(Voice::Harp, 0.91f, -0.15f, 0.5f, 0.3f, 1), part(Voice::Marimba, 0.85f, 0.1f, 0.4f, 0.2f) };
        s.drums = { line(Drum::Brush, "x.......o.......", 0.2f, 0.2f, 0.2f), line(Drum::Shaker, "..o...o...o...o.", 0.08f, -0.3f, 0.3f) };
        s.form = "AABA";
    } else if (piece == "puzzle_jazz") {
        // The bonus game's jazz is a quick jazz waltz, where the gallery's stroll walks in four.
        s.beatsPerBar = 3;
        s.bpmLow = 150;
        s.bpmHigh = 166;
        // Replaced because some of the inherited progressions have 2-beat chords: eight of them
        // make 16 beats, which does not divide into bars of three. Chords without a length fit a
        // bar of any size.
        s.progressionsA = { "Cmaj7 Am7 Dm7 G7", "Fmaj7 Em7 Dm7 G7 Cmaj7 A7 Dm7 G7" };
        s.progressionsB = { "Em7 A7 Dm7 G7", "Am7 D7 Dm7 G7" };
        s.leads = { part(Voice::Vibraphone, 1.04f, 0.15f, 0.25f), part(Voice::Flute, 0.98f, 0.1f, 0.3f) };
        s.leadsB = { part(Voice::Piano, 1.04f, 0.1f, 0.2f), part(Voice::Vibraphone, 1.04f, 0.15f, 0.25f) };
        s.bassPattern = BassPattern::Walking;
        // The inherited jazz grids are 16 steps long and the bar now has 3 x 4 = 12, so drums,
        // drumsB and fill are all rewritten at 12. Leaving out one of the three would mix both
        // lengths in one piece.
        s.drums = { line(Drum::Ride, "x...x.x.x.x.", 0.3f, 0.35f, 0.15f), line(Drum::ClosedHat, "....x.......", 0.2f, -0.25f),
            line(Drum::Kick, "o...........", 0.2f), line(Drum::Brush, "..o.....o...", 0.2f, 0.1f) };
        s.drumsB = { line(Drum::Rim, "........o...", 0.15f, -0.1f) };
        s.fill = { line(Drum::Ride, "x...x.x.x.x.", 0.3f, 0.35f, 0.15f), line(Drum::Snare, "....o.ox.oxX", 0.3f, 0.05f) };
        s.form = "ABAB";
    } else if (piece == "jazz_gallery_stroll") {
        // Changes nothing but the form, so this piece keeps the four-beat jazz style in full, with
        // AABA where the jazz waltz above has ABAB.
        s.form = "AABA";
    }
}

}

// Accepts any piece name: each style that the tables or the fallback can yield has a builder, so
// the exception in byName() is not reached from here. The caller gets its own copy to change as it
// likes.
MusicStyle StyleCatalogue::styleFor(std::string_view pieceName)
{
    MusicStyle style = byName(styleNameFor(pieceName));
    // A lo-fi study piece about rain gets the rain too.
    if (style.name == "lofi" && pieceName.find("rain") != std::string_view::npos)
        style.rain = true;
    // Comes last so that a piece's own settings win over those of its style. "lofi_rainy_desk"
    // shows the whole path: "lofi" is found before "rain" among the keywords, the rain flag is
    // added for the name, and this call sets the form to AABA.
    giveOwnGroove(style, pieceName);
    return style;
}

// Takes a style name, not a piece name, and matches it exactly, including case: "jazzBallad" is
// known, "jazzballad" is not. An unknown or empty name throws std::invalid_argument.
MusicStyle StyleCatalogue::byName(std::string_view styleName)
{
    using Factory = MusicStyle (*)();
    // The table holds function pointers, so a style is built only when it is asked for. Each key
    // equals the name that its builder stores in the style. A new style needs an entry here before
    // the tables above may refer to it.
    static const std::pair<std::string_view, Factory> factories[] = {
        { "acoustic", acoustic },
        { "waltz", waltz },
        { "ambient", ambient },
        { "jazz", jazz },
        { "jazzBallad", jazzBallad },
        { "lofi", lofi },
        { "hiphop", hiphop },
        { "bossa", bossa },
        { "tango", tango },
        { "salsa", salsa },
        { "tropical", tropical },
        { "reggae", reggae },
        { "cinematic", cinematic },
        { "cinematicHope", cinematicHope },
        { "chiptune", chiptune },
        { "funk", funk },
        { "celtic", celtic },
        { "synthwave", synthwave },
        { "ragtime", ragtime },
        { "citypop", cityPop },
        { "rain", rainPiano },
    };
    for (const auto& [name, factory] : factories)
        if (name == styleName)
            return factory();
    throw std::invalid_argument("unknown music style: " + std::string(styleName));
}

}
