/*
 * Checks three parsers through text literals alone, with no file read. The first two are mostly
 * table driven: a row pairs an input with the value or message it must give, and a loop runs the
 * parser on each row. Readable input is compared field by field, while refused input must yield an
 * exact error text through an out parameter. The vector library test differs in that one library
 * object is filled by several loads, so later checks depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/art/Affine.h"
#include "platform/art/ParticleDescription.h"
#include "platform/art/VectorLibrary.h"

namespace {

using platform::Affine;
using platform::ParticleDescription;

TEST(Affine, ReadsEveryTransformOfAnSvgList) {
    // These are the entries of the 45 degree rotation and the 30 degree skews, computed rather
    // than typed so that they hold to full double precision.
    const double half = std::sqrt(0.5), tan30 = std::tan(std::numbers::pi / 6);
    struct Case {
        const char* text;
        Affine expected;
    };
    // The six numbers map x to a*x + c*y + e and y to b*x + d*y + f. Turning by 90 about (10, 0)
    // takes (x, y) to (x - 10, y), then (-y, x - 10), then (10 - y, x - 10), hence e = 10 and f =
    // -10. Order matters too: translate then scale in the list gives 2x + 5, the reverse gives 2(x
    // + 5) = 2x + 10.
    const Case cases[] = {
        {"", {}},
        {"matrix(1 2 3 4 5 6)", {1, 2, 3, 4, 5, 6}},
        {"matrix(1,2,3,4,5,6)", {1, 2, 3, 4, 5, 6}},
        {"matrix(1 2 3 4 5)", {}},
        {"translate(10)", {1, 0, 0, 1, 10, 0}},
        {"translate(10, -2.5)", {1, 0, 0, 1, 10, -2.5}},
        {"scale(2)", {2, 0, 0, 2, 0, 0}},
        {"scale(2 3)", {2, 0, 0, 3, 0, 0}},
        {"rotate(90)", {0, 1, -1, 0, 0, 0}},
        {"rotate(45)", {half, half, -half, half, 0, 0}},
        {"rotate(90 10 0)", {0, 1, -1, 0, 10, -10}},
        {"skewX(30)", {1, 0, tan30, 1, 0, 0}},
        {"skewY(30)", {1, tan30, 0, 1, 0, 0}},
        // A list maps through its last transform first.
        {"translate(5 0) scale(2)", {2, 0, 0, 2, 5, 0}},
        {" scale(2) ,translate(5 0) ", {2, 0, 0, 2, 10, 0}},
        {"scale(1e1 -1.5e0)", {10, 0, 0, -1.5, 0, 0}},
        // What cannot be read ends the list; what came before it stands.
        {"scale(2) wobble(3) translate(5)", {2, 0, 0, 2, 0, 0}},
        {"scale(2) translate(5", {2, 0, 0, 2, 0, 0}},
        {"scale(2) translate", {2, 0, 0, 2, 0, 0}},
        {"scale()", {}},
        {"scale(x)", {}},
        {"translate(3 zz 4)", {1, 0, 0, 1, 3, 0}},
        {"(1 2)", {}},
    };
    for (const Case& c : cases) {
        Affine m = Affine::parseSvg(c.text);
        // Laid out as arrays so that a failure can name the index of the wrong value beside the
        // text.
        const double got[] = {m.a, m.b, m.c, m.d, m.e, m.f};
        const double want[] = {c.expected.a, c.expected.b, c.expected.c, c.expected.d, c.expected.e, c.expected.f};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.text << " value " << i;
    }
}

TEST(ParticleDescription, ReadsEveryKindOfLine) {
    std::string error;
    // Blank lines, comment lines and spaces around a key or value must all be accepted. The two
    // colours show that the leading # is optional.
    auto d = ParticleDescription::parse(
        "# a comment\n"
        "\n"
        "   \n"
        "texture spark\n"
        "maxParticles 0\n"
        "  emitterX   -3.5  \n"
        "angleVariance 1e2\n"
        "startColor 00ff80\n"
        "endColor #8\n"
        "life 0\n",
        &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->texture, "spark");
    EXPECT_EQ(d->maxParticles, 0);
    EXPECT_DOUBLE_EQ(d->emitterX, -3.5);
    EXPECT_DOUBLE_EQ(d->angleVariance, 100);
    EXPECT_EQ(d->startColor, 0x00FF80u);
    // Fewer than six digits are read as a plain hexadecimal number, so a single 8 lands in the
    // lowest byte and is not repeated to fill the colour.
    EXPECT_EQ(d->endColor, 0x8u);
    EXPECT_DOUBLE_EQ(d->life, 0.001) << "a life of nothing would divide by zero";
    EXPECT_DOUBLE_EQ(d->speed, 100) << "keys not given keep their defaults";
}

TEST(ParticleDescription, NamesTheLineAndTheFaultOfWhatItCannotRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"speed fast", "line 1: \"fast\" is no number"},
        {"speed 1x", "line 1: \"1x\" is no number"},
        {"speed inf", "line 1: \"inf\" is no number"},
        {"speed nan", "line 1: \"nan\" is no number"},
        {"# fine\nlife", "line 2: expected \"life value\""},
        {"rate 1\nrate 1 2", "line 2: expected \"rate value\""},
        {"maxParticles -3", "line 1: maxParticles must be a count up to 10000"},
        {"maxParticles 10001", "line 1: maxParticles must be a count up to 10000"},
        {"maxParticles 5.5", "line 1: maxParticles must be a count up to 10000"},
        {"startColor #GG0000", "line 1: \"#GG0000\" is no colour"},
        {"startColor #", "line 1: \"#\" is no colour"},
        {"endColor 1234567", "line 1: \"1234567\" is no colour"},
        {"colour #FFF", "line 1: unknown key \"colour\""},
        {"Speed 1", "line 1: unknown key \"Speed\""},
    };
    for (const Case& c : cases) {
        // A fresh string for each row keeps a message left by one row from satisfying the next.
        std::string error;
        EXPECT_FALSE(ParticleDescription::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    EXPECT_FALSE(ParticleDescription::parse("speed fast")) << "the reason is optional";
}

TEST(VectorLibrary, FindsSymbolsAnywhereAndNamesTheOneThatFails) {
    platform::VectorLibrary library;
    std::string error;
    ASSERT_TRUE(library.loadSvg("plain", "<svg width='4' height='2'><rect width='4' height='2'/></svg>", &error))
        << error;
    ASSERT_TRUE(library.loadSvg("nested",
                                "<svg xmlns='http://www.w3.org/2000/svg'><g><symbol id='mcDeep' width='3' height='5'>"
                                "<rect width='3' height='5'/></symbol></g><symbol><rect/></symbol></svg>",
                                &error))
        << error;
    // A drawing with symbols is listed by their ids, so "nested" does not appear itself. The list
    // does not follow load order, since "plain" was loaded first.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"mcDeep", "plain"})) << "a symbol without an id is none";
    auto deep = library.create("mcDeep");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->naturalWidth(), 3);
    EXPECT_EQ(deep->naturalHeight(), 5);
    auto plain = library.create("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->naturalWidth(), 4);

    EXPECT_FALSE(library.loadSvg("broken",
                                 "<svg><symbol id='mcGood' width='1' height='1'/>"
                                 "<symbol id='mcBad'/></svg>",
                                 &error));
    // A fault inside a symbol is prefixed with its id, while a fault of the whole drawing, as in
    // the next check, has no prefix.
    EXPECT_EQ(error, "mcBad: the drawing has no width and height");
    EXPECT_FALSE(library.loadSvg("sizeless", "<svg/>", &error));
    EXPECT_EQ(error, "the drawing has no width and height");
    EXPECT_FALSE(library.loadSvg("unreadable", "<svg>", &error));
    // The byte position is where the text ran out, as "<svg>" is five bytes long.
    EXPECT_EQ(error, "unclosed element near byte 5");
}

}  // namespace
