// An audition step's values, read back from the host stand-in: the designed
// tables, the colour rounding and the precision of the interpolation.
#include "AuditionFixture.h"
#include "ui/audition/AuditionStep.h"

#include <cstring>

namespace {

TAuditionSettings Only(TAuditionProperty p, float start, float end)
{
    TAuditionSettings s = NoToggles();
    s[p] = {true, start, end};
    return s;
}

class AuditionStepTest : public TAuditionFixture {
protected:
    void SetUp() override
    {
        TAuditionFixture::SetUp();
        Work.CopyActive();
    }

    // The host's active material after audition step `step` of the work material.
    HsimMaterial Step(const TAuditionSettings& settings, int step)
    {
        ApplyAuditionStep(Work, settings, step);
        Work.Activate();
        return ActiveHostMaterial();
    }
};

TEST_F(AuditionStepTest, DesignedSweepsGiveTheStepTables)
{
    const uint8_t red[9] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
    const uint8_t alpha[9] = {255, 223, 191, 159, 128, 96, 64, 32, 0};
    for (int k = 0; k < AuditionStepCount; ++k) {
        SCOPED_TRACE(k);
        HsimMaterial m = Step(Only(apRed, 0, 255), k);
        EXPECT_EQ(m.Color[0], red[k]);
        EXPECT_EQ(m.Color[1], Original.Color[1]);
        EXPECT_EQ(Step(Only(apTransparency, 1, 0), k).Color[3], alpha[k]);
        EXPECT_EQ(Step(Only(apRefraction, 1, 2), k).Ior, 2.0f + 0.125f * k);
        EXPECT_EQ(Step(Only(apShininess, 0, 1), k).Surface.Shininess, 0.125f * k);
    }
}

TEST_F(AuditionStepTest, EachToggleWritesOnlyItsOwnProperty)
{
    struct Case {
        TAuditionProperty property;
        float start, end;
    };
    for (Case c : {Case{apAmbience, 0.2f, 0.6f}, Case{apShininess, 0.1f, 0.9f}, Case{apRoughness, 0.8f, 0.4f},
                   Case{apTransparency, 0, 1}, Case{apRefraction, 0.5f, 1.5f}, Case{apRed, 10, 20},
                   Case{apGreen, 30, 40}, Case{apBlue, 50, 60}}) {
        SCOPED_TRACE(c.property);
        hsim_MakeActive(&Original);
        Work.CopyActive();
        HsimMaterial m = Step(Only(c.property, c.start, c.end), 4);
        HsimMaterial expected = Original;
        const float middle = (c.start + c.end) / 2;
        switch (c.property) {
        case apAmbience: expected.Surface.Ambience = middle; break;
        case apShininess: expected.Surface.Shininess = middle; break;
        case apRoughness: expected.Surface.Roughness = middle; break;
        case apTransparency: expected.Color[3] = 128; break;
        case apRefraction: expected.Ior = middle + 1; break;
        case apRed: expected.Color[0] = uint8_t(middle); break;
        case apGreen: expected.Color[1] = uint8_t(middle); break;
        case apBlue: expected.Color[2] = uint8_t(middle); break;
        }
        ExpectSameHostMaterial(m, expected);
    }
}

TEST_F(AuditionStepTest, StartEqualToEndWritesTheSameValueAtEveryStep)
{
    for (int k = 0; k < AuditionStepCount; ++k)
        EXPECT_EQ(Step(Only(apAmbience, 0.4f, 0.4f), k).Surface.Ambience, 0.4f) << k;
}

TEST_F(AuditionStepTest, InterpolationRunsInExtendedPrecisionFromTheKnobsFloats)
{
    // 0.01 + (0.05 - 0.01) x 0.375 with the knobs' floats: exact arithmetic
    // rounds once to 0.025f, float arithmetic would end one step below it.
    EXPECT_EQ(Step(Only(apAmbience, 0.01f, 0.05f), 3).Surface.Ambience, 0.025f);
    EXPECT_EQ(Step(Only(apRoughness, 0.01f, 0.0f), 5).Surface.Roughness, 0.00375f);
}

TEST_F(AuditionStepTest, ColourGoesToTheHostOnlyWhenItChanges)
{
    TAuditionSettings unchanged = Only(apGreen, Original.Color[1], Original.Color[1]);
    hsim_ClearLog();
    for (int k = 0; k < AuditionStepCount; ++k) {
        Step(NoToggles(), k);
        Step(unchanged, k);
    }
    EXPECT_EQ(hsim_CallCount("tsxMaterialSetColor"), 0);
    Step(Only(apGreen, 0, 255), 8);
    EXPECT_EQ(hsim_CallCount("tsxMaterialSetColor"), 1);
}

TEST(InterpolateColor, RoundsHalvesToEvenAndKeepsTheLowEightBits)
{
    struct Case {
        TAuditionProperty channel;
        float start, end, factor;
        uint32_t expected;
    };
    const uint32_t color = 0x44332211;
    const Case cases[] = {
        {apRed, 0, 255, 0.5f, 0x44332280},    // 127.5 to 128
        {apRed, 128, 129, 0.5f, 0x44332280},  // 128.5 to 128
        {apGreen, 0, 255, 0.625f, 0x44339F11},  // 159.375 to 159
        {apBlue, 250, 260, 1.0f, 0x44042211},   // 260 keeps its low byte, 4
        {apBlue, 0, -2, 1.0f, 0x44FE2211},      // -2 keeps its two's-complement byte
        {apTransparency, 1, 0, 0.5f, 0x80332211},
        {apTransparency, 0, 1, 0.375f, 0x60332211},  // 95.625 to 96
    };
    for (const Case& c : cases) {
        TAuditionSettings s = NoToggles();
        s[c.channel] = {true, c.start, c.end};
        uint32_t result = color;
        // The channel's own factor; the others are decoys.
        float factors[4] = {0.9f, 0.9f, 0.9f, 0.9f};
        factors[c.channel == apTransparency ? 3 : c.channel - apRed] = c.factor;
        InterpolateColor(result, s, factors[0], factors[1], factors[2], factors[3]);
        EXPECT_EQ(result, c.expected) << std::hex << "channel " << c.channel << " start " << c.start;
    }
}

TEST(InterpolateColor, ChannelsWhoseTogglesAreUpKeepTheirBytes)
{
    TAuditionSettings s = NoToggles();
    for (TAuditionProperty p : {apRed, apGreen, apBlue, apTransparency})
        s[p] = {false, 0, 255};
    uint32_t color = 0x12345678;
    InterpolateColor(color, s, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(color, 0x12345678u);
    s[apGreen].Down = true;
    InterpolateColor(color, s, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(color, 0x1234FF78u);
}

}  // namespace
