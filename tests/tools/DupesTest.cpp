// mlbtool dupes: materials whose stored records are equal, across files.
#include "ToolTest.h"

namespace {
using DupesTest = ToolTest;

TEST_F(DupesTest, GroupsAcrossTwoFilesNamesAndThumbnailsAside)
{
    TTfLibMaterial oak = Material("Oak", "oak.jpg", "", "", 1);
    TTfLibMaterial oakRenamed = oak;
    oakRenamed.FName = "Oak again";
    oakRenamed.FImage[0] ^= 1;
    TTfLibMaterial oakCopy = oak;
    oakCopy.FName = "Oak copy";
    std::string a = Library("a.mlb", {oak, Material("Pine", "pine.jpg", "", "", 2), oakRenamed});
    std::string b = Library("b.mlb", {Material("Other", "", "", "", 3), oakCopy});

    TToolRun run = RunTool({"dupes", a, b});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "group 1: 3 materials\n  " + a + " 0 \"Oak\"\n  " + a + " 2 \"Oak again\"\n  " + b +
                           " 1 \"Oak copy\"\n1 group of duplicates, 3 materials in all\n");

    run = RunTool({"dupes", a, "--same-thumbnail", b});
    EXPECT_EQ(run.Out, "group 1: 2 materials\n  " + a + " 0 \"Oak\"\n  " + b +
                           " 1 \"Oak copy\"\n1 group of duplicates, 2 materials in all\n");
}

TEST_F(DupesTest, OneStoredByteApartIsNoDuplicate)
{
    TTfLibMaterial base = Material("base", "t.jpg", "b.tga", "e.bmp");
    std::vector<TTfLibMaterial> variants(6, base);
    variants[0].FData.Reserved = 1;
    variants[1].FData.Ambience = 0.5f;
    variants[2].FData.Bump.Amplitude = 2;
    variants[3].FData.Environ.FileName = "E.bmp";
    variants[4].FData.ProcType = 1;
    variants[5].FData.Texture.Flags = 3;
    std::vector<TTfLibMaterial> materials{base};
    materials.insert(materials.end(), variants.begin(), variants.end());
    std::string lib = Library("lib.mlb", materials);
    EXPECT_EQ(RunTool({"dupes", lib}).Out, "no duplicates\n");
}

TEST_F(DupesTest, WhatTheFileDoesNotStoreDoesNotTellApart)
{
    // Flags and values of an image without a file name are not stored.
    TTfLibMaterial plain = Material("plain");
    TTfLibMaterial flagged = plain;
    flagged.FName = "flagged";
    flagged.FData.Texture.Flags = 2;
    flagged.FData.Bump.Value1 = 3;
    std::string lib = Library("lib.mlb", {plain, flagged});
    EXPECT_EQ(RunTool({"dupes", lib}).Out, "group 1: 2 materials\n  " + lib + " 0 \"plain\"\n  " + lib +
                                               " 1 \"flagged\"\n1 group of duplicates, 2 materials in all\n");
}

TEST_F(DupesTest, AFileThatCannotBeOpenedIsReported)
{
    std::string lib = Library("lib.mlb", {Material("a"), Material("b")});
    TToolRun run = RunTool({"dupes", Path("none.mlb"), lib});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Out.find("group 1: 2 materials"), std::string::npos);
}
}  // namespace
