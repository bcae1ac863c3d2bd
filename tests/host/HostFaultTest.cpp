// Every host function the module imports, made to fail in turn: the call is
// swallowed and the wrapper gives the documented result. In native builds the
// stand-in's fault is a C++ exception; under Windows it is an access violation.
#include "host/TfApi.h"
#include "host/TfMaterial.h"
#include "HostTestSupport.h"

#include <cstring>
#include <string>

namespace {

// The included list has to expand to string literals separated by commas. It supplies the
// parameters of the suite below and is also what the fault cases are checked against.
const char* const ImportedHostFunctions[] = {
#include "ImportedHostFunctions.inc"
};

// The host has an active material and the wrapper `Own` a private one whose
// every property differs from the host's defaults.
class HostFaultTest : public THostTest {
protected:
    void SetUp() override
    {
        THostTest::SetUp();
        HsimMaterial active;
        hsim_DefaultMaterial(&active);
        // Flat here and metal in Own, so that a CopyActive that got through would show as a
        // changed material.
        active.ShadingType = tsxSHADE_FLAT;
        Active = hsim_MakeActive(&active);

        Own.CreateNew();
        HsimMaterial own;
        hsim_DefaultMaterial(&own);
        own.ShadingType = tsxSHADE_METAL;
        own.FacetingType = tsxFACET_AUTO;
        own.AutofacetAngle = 77;
        own.Color[0] = 1, own.Color[1] = 2, own.Color[2] = 3, own.Color[3] = 4;
        own.Ior = 1.5f;
        own.Surface = {0.1f, 0.2f, 0.3f};
        own.Texture = {1, 2, 3, 4, 2, 0};
        own.Bump = {5, 6, 7, 8, 9, 2, 0};
        own.TextureType = tsxTEXTURE_MARBLE;
        own.Proc.Type = tsxTEXTURE_MARBLE;
        std::memset(own.Proc.Data, 0x33, sizeof own.Proc.Data);
        std::strcpy(own.TextureFile, "texture.bmp");
        std::strcpy(own.BumpFile, "bump.bmp");
        std::strcpy(own.EnvrFile, "sky.bmp");
        own.EnvrFlags = 3;
        // The properties are written as one record and not through the wrapper's property setters,
        // which are themselves under test.
        Write(Own.FHandle, own);
        Own.SetHandle(Own.FHandle);
        // Counted once both materials exist, so a failed create or a failed destroy has to leave
        // exactly this number.
        Live = hsim_LiveMaterials();
    }

public:
    // The host material as it is now, for comparing after a failed setter.
    void Snapshot() { Before = Read(Own.FHandle); }
    void ExpectUnchanged()
    {
        // Whole records are compared byte by byte, so a change to some property other than the one
        // being set is caught too.
        HsimMaterial now = Read(Own.FHandle);
        EXPECT_EQ(std::memcmp(&Before, &now, sizeof now), 0) << "the failed call changed the host material";
    }

    // A buffer getter's buffer, filled with a pattern the host never gives.
    template <typename Buffer>
    static Buffer Pattern()
    {
        Buffer b;
        // The cast to void* keeps compilers from warning about memset on a class type.
        std::memset(static_cast<void*>(&b), 0x5C, sizeof b);
        return b;
    }
    template <typename Buffer>
    static bool IsPattern(const Buffer& b)
    {
        // A failed getter that cleared the buffer, or filled just a part of it, no longer matches.
        Buffer p = Pattern<Buffer>();
        return std::memcmp(&b, &p, sizeof b) == 0;
    }

    tsxMATERIAL Active = 0;
    TTfMaterial Own;
    int Live = 0;
    HsimMaterial Before{};
};

using TCheck = void (*)(HostFaultTest&);
// Check is a plain function pointer, so the lambdas can capture nothing. They get the running test
// as t and use its members from outside the class, which is why those are public.
struct TFaultCase {
    const char* Function;
    TCheck Check;  // runs the operation with the fault armed and checks its result
};

// The name is turned into the text that FindCase compares. The body is a single macro argument, so
// commas in it have to stay inside parentheses.
#define FAULT_CASE(function, body) {#function, [](HostFaultTest& t) { body; }}

// The setters: the host material stays as it was.
#define SETTER_CASE(function, call) \
    FAULT_CASE(function, t.Snapshot(); t.Own.call; t.ExpectUnchanged())

// The fault is armed for one call, so a body that repeats its call shows the recovery: GetColor
// gives 0, then the packed 1, 2, 3, 4. A failed DestroyHandle keeps the handle, without which the
// second try could not free the material. The GetProcTexture row arms the fault again, because the
// direct call has used it up before ReadProcTexture runs. For the window and the scene the address
// of t serves as a non-null value, which is reset to null at the end.
const TFaultCase FaultCases[] = {
    FAULT_CASE(tsxGetMainViewHwnd, hsim_SetMainViewHwnd(&t); EXPECT_EQ(HostMainViewHwnd(), nullptr);
               EXPECT_EQ(HostMainViewHwnd(), &t); hsim_SetMainViewHwnd(nullptr)),
    FAULT_CASE(tsxGetScene, hsim_SetScene(&t); TTfApi api; EXPECT_EQ(api.FScene.FHandle, nullptr);
               hsim_SetScene(nullptr)),
    FAULT_CASE(tsxMaterialCreate, TTfMaterial m; m.CreateNew(); EXPECT_FALSE(m.IsValid());
               EXPECT_EQ(hsim_LiveMaterials(), t.Live)),
    FAULT_CASE(tsxMaterialCreateCopyActive, TTfMaterial m; m.CopyActive(); EXPECT_FALSE(m.IsValid());
               EXPECT_EQ(hsim_LiveMaterials(), t.Live)),
    FAULT_CASE(tsxMaterialCopyActive, tsxMATERIAL h = t.Own.FHandle; t.Snapshot(); t.Own.CopyActive();
               t.ExpectUnchanged(); EXPECT_EQ(t.Own.FHandle, h)),
    FAULT_CASE(tsxMaterialDestroy, tsxMATERIAL h = t.Own.FHandle; t.Own.DestroyHandle();
               EXPECT_EQ(t.Own.FHandle, h); EXPECT_EQ(hsim_LiveMaterials(), t.Live);
               t.Own.DestroyHandle(); EXPECT_FALSE(t.Own.IsValid())),
    FAULT_CASE(tsxMaterialGetActive, TTfMaterial m; m.UseActive(); EXPECT_FALSE(m.IsValid());
               m.UseActive(); EXPECT_EQ(m.FHandle, t.Active)),
    FAULT_CASE(tsxMaterialSetActive, HsimMaterial before = t.Read(t.Active); t.Own.Activate();
               HsimMaterial after = t.Read(t.Active); EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0)),
    FAULT_CASE(tsxMaterialGetShadingType, EXPECT_EQ(t.Own.GetShadingType(), 0);
               EXPECT_EQ(t.Own.GetShadingType(), tsxSHADE_METAL)),
    SETTER_CASE(tsxMaterialSetShadingType, SetShadingType(tsxSHADE_FLAT)),
    FAULT_CASE(tsxMaterialGetFacetingType, EXPECT_EQ(t.Own.GetFacetingType(), 0)),
    SETTER_CASE(tsxMaterialSetFacetingType, SetFacetingType(tsxFACET_SMOOTH)),
    FAULT_CASE(tsxMaterialGetAutofacetAngle, EXPECT_EQ(t.Own.GetAutofacetAngle(), 0)),
    SETTER_CASE(tsxMaterialSetAutofacetAngle, SetAutofacetAngle(10)),
    FAULT_CASE(tsxMaterialGetColor, EXPECT_EQ(t.Own.GetColor(), 0u);
               EXPECT_EQ(t.Own.GetColor(), PackRGBA(1, 2, 3, 4))),
    SETTER_CASE(tsxMaterialSetColor, SetColor(0xFFFFFFFF)),
    FAULT_CASE(tsxMaterialGetIor, EXPECT_EQ(t.Own.GetIor(), 0.0f)),
    SETTER_CASE(tsxMaterialSetIor, SetIor(2.0f)),
    FAULT_CASE(tsxMaterialGetSurfaceProps, auto b = t.Pattern<TTfSurfaceProps>(); t.Own.GetSurfaceProps(b);
               EXPECT_TRUE(t.IsPattern(b))),
    SETTER_CASE(tsxMaterialSetSurfaceProps, SetSurfaceProps(TTfSurfaceProps{0.9f, 0.9f, 0.9f})),
    FAULT_CASE(tsxMaterialGetTextureProps, auto b = t.Pattern<TTfTextureProps>(); t.Own.GetTextureProps(b);
               EXPECT_TRUE(t.IsPattern(b))),
    SETTER_CASE(tsxMaterialSetTextureProps, SetTextureProps(TTfTextureProps{})),
    FAULT_CASE(tsxMaterialGetBumpProps, auto b = t.Pattern<TTfBumpProps>(); t.Own.GetBumpProps(b);
               EXPECT_TRUE(t.IsPattern(b))),
    SETTER_CASE(tsxMaterialSetBumpProps, SetBumpProps(TTfBumpProps{})),
    FAULT_CASE(tsxMaterialGetTextureType, EXPECT_EQ(t.Own.GetTextureType(), 0)),
    SETTER_CASE(tsxMaterialSetTextureType, SetTextureType(tsxTEXTURE_WOOD)),
    FAULT_CASE(tsxMaterialGetProcTexture, auto b = t.Pattern<tsxPROCTEXTURE>(); t.Own.GetProcTexture(b);
               EXPECT_TRUE(t.IsPattern(b)); t.Own.FMarbleProps.Seed = -5;
               hsim_FailCalls("tsxMaterialGetProcTexture", 1);
               EXPECT_EQ(t.Own.ReadProcTexture(), 0); EXPECT_EQ(+t.Own.FMarbleProps.Seed, -5)),
    SETTER_CASE(tsxMaterialSetProcTexture, WriteProcTexture(tsxTEXTURE_NONE)),
    FAULT_CASE(tsxMaterialGetTextureFilename, EXPECT_EQ(t.Own.GetTextureFilename(), "");
               EXPECT_EQ(t.Own.GetTextureFilename(), "texture.bmp")),
    FAULT_CASE(tsxMaterialGetBumpFilename, EXPECT_EQ(t.Own.GetBumpFilename(), "")),
    FAULT_CASE(tsxMaterialGetEnvrFilename, EXPECT_EQ(t.Own.GetEnvrFilename(), "")),
    SETTER_CASE(tsxMaterialSetTextureFilename, SetTextureFilename("")),
    SETTER_CASE(tsxMaterialSetBumpFilename, SetBumpFilename("other.bmp")),
    SETTER_CASE(tsxMaterialSetEnvrFilename, SetEnvrFilename("")),
    FAULT_CASE(tsxMaterialGetEnvrFlags, EXPECT_EQ(t.Own.GetEnvrFlags(), 0); EXPECT_EQ(t.Own.GetEnvrFlags(), 3)),
    SETTER_CASE(tsxMaterialSetEnvrFlags, SetEnvrFlags(0)),
};

const TFaultCase* FindCase(const std::string& function)
{
    // The first match wins, so a second row for the same function would not be run; all checks for
    // a function belong in one row.
    for (const TFaultCase& c : FaultCases)
        if (function == c.Function)
            return &c;
    return nullptr;
}

class EveryImportedFunction : public HostFaultTest, public testing::WithParamInterface<const char*> {};

TEST_P(EveryImportedFunction, FailsQuietlyWithTheDocumentedResult)
{
    const std::string function = GetParam();
    const TFaultCase* c = FindCase(function);
    // An import without a row is a failure and not a silent gap. ASSERT also leaves the test
    // before the null pointer is used.
    ASSERT_NE(c, nullptr) << "no fault case for the imported host function " << function;
    // SetUp has already called the host, to create Own for instance, so the log is emptied to make
    // the count below cover the check alone.
    hsim_ClearLog();
    hsim_FailCalls(function.c_str(), 1);
    c->Check(*this);
    // A setter that returned before reaching the host would also leave the material unchanged, and
    // its row would pass without this count.
    EXPECT_GE(hsim_CallCount(function.c_str()), 1) << "the operation never called " << function;
    // Takes back a fault that is still armed, which the probe below could otherwise run into.
    hsim_FailCalls(function.c_str(), 0);
    // After the fault the host answers again.
    TTfMaterial probe;
    probe.UseActive();
    EXPECT_EQ(probe.FHandle, Active);
}

// The function name becomes the end of the test's name, in place of a running index. As a C
// identifier it has only characters that googletest accepts there.
INSTANTIATE_TEST_SUITE_P(HostFaults, EveryImportedFunction, testing::ValuesIn(ImportedHostFunctions),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(HostFaultTest, EveryCaseNamesAnImportedFunction)
{
    // The suite above runs over the import list, so a row for a function that is not in it would
    // not be executed. This loop is the opposite check to the one for a missing row.
    for (const TFaultCase& c : FaultCases) {
        bool imported = false;
        for (const char* name : ImportedHostFunctions)
            imported = imported || std::string(name) == c.Function;
        EXPECT_TRUE(imported) << c.Function;
    }
}

TEST_F(HostFaultTest, HostFailingEveryCallBreaksNothing)
{
    const std::string texture = HostFolder.Write("textures/t.bmp");
    TTfMaterialData data;
    data.Shading = 'p';
    data.Texture.FileName = texture;
    data.ProcType = 1;
    // The star covers all functions, and the count is far above the number of calls made here, so
    // the fault lasts until it is cleared below.
    hsim_FailCalls("*", 1000000);
    TTfMaterial m;
    m.CopyActive();
    EXPECT_FALSE(m.IsValid());
    Own.SetData(data);
    Own.Activate();
    Own.AssignTextureFile(texture);
    TTfMaterialData back;
    // A mark that a successful read of the shading would replace. It survives the failed GetData,
    // while the procedural type reads as 0 and the file name as empty.
    back.Shading = 'x';
    Own.GetData(back);
    EXPECT_EQ(back.Shading, 'x');
    EXPECT_EQ(back.ProcType, 0);
    EXPECT_EQ(back.Environ.FileName, "");
    Own.DestroyHandle();
    // The destroy failed as well, so the wrapper keeps its handle and the live count at the end is
    // unchanged.
    EXPECT_TRUE(Own.IsValid());
    // The host has to answer again before its state can be read. The shading is still metal, so
    // the 'p' passed to SetData did not arrive.
    hsim_FailCalls("*", 0);
    EXPECT_EQ(Own.GetShadingType(), tsxSHADE_METAL);
    EXPECT_EQ(hsim_LiveMaterials(), Live);
}

}  // namespace
