// The JSON record of a session, read back from the host's state.
#include "hostsim/MaterialPresets.h"
#include "hostsim/SessionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Puts the host into a known state through its own functions, reads that state with
// ReadSessionRecord and looks for fragments in the JSON text. Each test starts from a reset host,
// so materials and call counts come from that test alone.
class SessionRecordTest : public testing::Test {
protected:
    void SetUp() override { hsim_Reset(); }
};

TEST_F(SessionRecordTest, NamesActiveMaterialLiveMaterialsAndCallCounts)
{
    // The colour's lowest byte comes first: 0x80402010 is written as 16, 32, 64, 128.
    HsimMaterial m = SurfaceMaterial(0x80402010, tsxSHADE_METAL, 0.25f, 0.5f, 0.75f);
    SetTextureImage(m, "C:\\tex\\w\"ood.bmp", 2, 3);
    tsxMATERIAL active = hsim_MakeActive(&m);
    tsxMATERIAL own = 0;
    tsxMaterialCreate(&own);
    tsxMaterialGetActive();
    tsxMaterialGetActive();
    tsxMaterialSetShadingType(own, tsxSHADE_FLAT);

    TSessionRecord record = ReadSessionRecord();
    ASSERT_TRUE(record.HasActive);
    // Only the material created through the host function is listed as live; the active one is
    // kept apart and has its own handle.
    ASSERT_EQ(1u, record.Live.size());
    EXPECT_EQ(own, record.Live[0].first);
    EXPECT_NE(active, own);
    const std::string json = SessionRecordJson(record);
    // The quote and the backslashes in the file name must come out escaped, or the text would no
    // longer parse.
    for (const char* part : {"\"hasActiveMaterial\": true", "\"shadingType\": 4", "\"color\": [16, 32, 64, 128]",
                             "\"roughness\": 0.75", "\"file\": \"C:\\\\tex\\\\w\\\"ood.bmp\"", "\"uRepeats\": 2",
                             "\"liveMaterialCount\": 1", "\"shadingType\": 1",
                             "{\"name\": \"tsxMaterialCreate\", \"count\": 1}",
                             "{\"name\": \"tsxMaterialGetActive\", \"count\": 2}"})
        EXPECT_NE(std::string::npos, json.find(part)) << part << "\n" << json;
    EXPECT_LT(json.find("tsxMaterialCreate\""), json.find("tsxMaterialGetActive\""));
}

TEST_F(SessionRecordTest, WithoutActiveMaterialSaysSo)
{
    // The empty call list also shows that reading the record does not count as a call.
    const std::string json = SessionRecordJson(ReadSessionRecord());
    EXPECT_NE(std::string::npos, json.find("\"hasActiveMaterial\": false"));
    EXPECT_NE(std::string::npos, json.find("\"activeMaterial\": null"));
    EXPECT_NE(std::string::npos, json.find("\"liveMaterials\": []"));
    EXPECT_NE(std::string::npos, json.find("\"calls\": []"));
}

TEST_F(SessionRecordTest, UnprintableNamesAndNumbersStayValidJson)
{
    HsimMaterial m = SurfaceMaterial(0, tsxSHADE_PHONG, 0, 0, 0);
    // JSON has no notation for infinity, so null is expected in its place.
    m.Ior = std::numeric_limits<float>::infinity();
    std::strcpy(m.BumpFile, "b\xe9\x01.tga");
    hsim_MakeActive(&m);
    const std::string json = SessionRecordJson(ReadSessionRecord());
    EXPECT_NE(std::string::npos, json.find("\"ior\": null"));
    EXPECT_NE(std::string::npos, json.find("\"b\\u00e9\\u0001.tga\""));
}

}  // namespace
