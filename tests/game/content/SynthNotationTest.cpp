/*
 * Checks how text is parsed into synth notes: a pitch or a rest, an optional length after "*" and
 * an optional glide after "~". Valid tokens are compared field by field, and invalid ones must be
 * returned as badToken.
 */
#include "game/content/SynthNotation.h"

#include <gtest/gtest.h>

namespace {

// Steps is a multiple of the step length passed to Parse, not a time. "E4*2~-3" gives pitch 64,
// slide -3 and, at 0.125 a step, a duration of 0.25.
struct NoteCase {
    const char* text;
    int pitch;
    float steps;
    float slide;
};

class SynthNote_ : public testing::TestWithParam<NoteCase> {};

TEST_P(SynthNote_, ReadsPitchLengthAndGlide) {
    const NoteCase& c = GetParam();
    const SynthNotation::Result result = SynthNotation::Parse(c.text, 0.125f);
    ASSERT_FALSE(result.badToken) << *result.badToken;
    // Stops before notes[0] is read from an empty list.
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0].pitch, c.pitch);
    EXPECT_FLOAT_EQ(result.notes[0].duration, 0.125f * c.steps);
    EXPECT_FLOAT_EQ(result.notes[0].slide, c.slide);
}

// Pitches follow MIDI numbering, with C4 at 60. Cb4 is 59, so a flat may cross into the octave
// below, and a rest has pitch -1.
INSTANTIATE_TEST_SUITE_P(Notes, SynthNote_,
                         testing::Values(NoteCase{"C4", 60, 1, 0}, NoteCase{"A4", 69, 1, 0},
                                         NoteCase{"F#5", 78, 1, 0}, NoteCase{"Bb3", 58, 1, 0},
                                         NoteCase{"Cb4", 59, 1, 0}, NoteCase{"-", -1, 1, 0},
                                         NoteCase{"-*4", -1, 4, 0}, NoteCase{"E4*2~-3", 64, 2, -3},
                                         NoteCase{"G2~+12", 43, 1, 12},
                                         NoteCase{"C0*0.5", 12, 0.5f, 0}));

TEST(SynthNotation, NamesTheFirstTokenThatIsNoNote) {
    for (const char* bad :
         {"H4", "C", "C44", "c4", "C4*0", "C4*-1", "C4*x", "C4~", "C4~1.5x", "#4"}) {
        // A valid note goes first, so the parser has to move past it and name the second token.
        const SynthNotation::Result result = SynthNotation::Parse(std::string("C4 ") + bad, 0.1f);
        ASSERT_TRUE(result.badToken) << bad;
        EXPECT_EQ(*result.badToken, bad);
    }
}

TEST(SynthNotation, SplitsOnAnyWhitespace) {
    const SynthNotation::Result result = SynthNotation::Parse("  C4\tD4\n -  ", 0.1f);
    ASSERT_FALSE(result.badToken);
    ASSERT_EQ(result.notes.size(), 3u);
    EXPECT_EQ(result.notes[1].pitch, 62);
    EXPECT_EQ(result.notes[2].pitch, -1);
}

} // namespace
