#include "ModuleBase/Environment/EnvironmentContent.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Console.h"
#include "Platform/World/Engine.h"
#include "Platform/World/EnvironmentActors.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/GameViewportClient.h"
#include "Platform/World/World.h"
#include "Tests/Support/Printers.h"

namespace {

class AEnvironmentGameMode : public AGameModeBase {
protected:
    void BeginPlay() override
    {
        AGameModeBase::BeginPlay();
        EnvironmentContent::SpawnLevelLights(*GetWorld());
        CreateComponent<UInputModule>()->RegisterComponent();
        CreateComponent<UResourceModule>()->RegisterComponent();
        CreateComponent<UEnvironmentModule>()->RegisterComponent();
    }
};

// Every value of the record, colours channel by channel.
std::vector<double> Numbers(const FEnvironmentSolutionParamList& Values)
{
    std::vector<double> All;
    boost::mp11::mp_for_each<
        boost::describe::describe_members<FEnvironmentSolutionParamList, boost::describe::mod_public>>(
        [&](auto Member) {
            const auto& Field = Values.*Member.pointer;
            if constexpr (std::is_same_v<std::decay_t<decltype(Field)>, FLinearColor>)
                All.insert(All.end(), {Field.R, Field.G, Field.B, Field.A});
            else
                All.push_back(Field);
        });
    return All;
}

class Environment : public testing::Test {
protected:
    static void SetUpTestSuite() { EnvironmentContent::RegisterAssets(); }

    void Frames(int Count = 3) const
    {
        for (int Frame = 0; Frame < Count; ++Frame)
            App.StepFrame(1.0f / 60);
    }

    const FScene& Scene() const { return App.GetWorld()->GetScene(); }
    APostProcessVolume& Volume() const { return *Module.MainPostProcess; }
    AStaticMeshActor& Sky() const { return *Module.SkyMeshActor; }

    // What the designer's editor does: apply, then commit.
    static void Edit(const ParamValuePtr& Param, const QString& Value)
    {
        Param->FromString(Value);
        Param->FireValueCommit();
    }

    mutable Engine App{{.GameMode = FProjectClasses::Make<AEnvironmentGameMode>}};
    UEnvironmentModule& Module = *UEnvironmentModule::Get();
};

TEST_F(Environment, AFreshModuleHandsOutItsDefaultsAndItsOwnRenderParameters)
{
    FEnvironmentSolutionParamList Values;
    Module.GetSolutionParam(Values);
    const FEnvironmentSolutionParamList Defaults{true,          Colors::White, 1,  1,   true, true,  50, 1,
                                                 Colors::White, 6500,          41, 315, true, false, 0};
    EXPECT_EQ(Numbers(Values), Numbers(Defaults));

    const ParamValueList Render = Module.GetRenderParamList();
    ASSERT_EQ(Render.size(), 6u);
    EXPECT_EQ(Render.front()->GetKey(true), "Environment.Render.LightQuality");
    EXPECT_EQ(Render.back()->GetKey(true), "Environment.SkyTexture.SkyTextureIndex");
    Render.front()->FromString("8");
    EXPECT_EQ(Module.LightQuality->Value, 8);
    EXPECT_EQ(Scene().Settings.LightQuality, 8) << "the volume passes it on";
}

TEST_F(Environment, ASolutionsValuesLightTheSceneWithoutCountingAsAnEdit)
{
    int Edits = 0;
    Module.OnSolutionValueEdit.Bind(WeakOwner::None(), [&] { ++Edits; });
    FEnvironmentSolutionParamList Values;
    Module.GetSolutionParam(Values);
    Values.SkyIntensity = 2;
    Values.SunIntensity = 80;
    Values.SunPitch = 90;
    Values.EnableExposure = true;
    Values.AutoExposure = true;
    Values.ExposureCompensation = 1.5;
    Module.SetSolutionParam(Values);
    EXPECT_EQ(Scene().Sky.Intensity, 2);
    EXPECT_EQ(Scene().Sun.Emission.Intensity, 80);
    EXPECT_THAT(FVector(Scene().Sun.Direction), IsNear(FVector(0, 0, -1), 1e-5)) << "a sun at 90 shines straight down";
    EXPECT_TRUE(Scene().Settings.bAutoExposure);
    EXPECT_EQ(Scene().Settings.ExposureBias, 1.5);
    EXPECT_TRUE(Module.SunYaw->IsApplied());
    EXPECT_EQ(Edits, 0);

    Values.EnableSun = Values.EnableSky = Values.EnableExposure = false;
    Module.SetSolutionParam(Values);
    EXPECT_EQ(Scene().Sun.Emission.Intensity, 0);
    EXPECT_EQ(Scene().Sky.Intensity, 0);
    EXPECT_FALSE(Scene().Settings.bAutoExposure) << "exposure off is a fixed exposure, whatever AutoExposure says";
    EXPECT_EQ(Scene().Settings.ExposureBias, 0);
    EXPECT_EQ(Volume().Settings.AutoExposureMinBrightness, 1);
    EXPECT_EQ(Volume().Settings.AutoExposureMaxBrightness, 1);

    Edit(Module.SunIntensity, "60");
    EXPECT_EQ(Edits, 1) << "the designer's edit needs saving";
}

TEST_F(Environment, ASolutionsSunYawIsBroughtIntoOneTurnByOneStep)
{
    const std::pair<float, float> Cases[] = {{-30, 330}, {400, 40}, {800, 440}, {360, 360}, {315, 315}};
    for (const auto& [Stored, Expected] : Cases) {
        FEnvironmentSolutionParamList Values;
        Module.GetSolutionParam(Values);
        Values.SunYaw = Stored;
        Module.SetSolutionParam(Values);
        EXPECT_EQ(Module.SunYaw->Value, Expected) << Stored;
        EXPECT_NEAR(Math::NormalizeAxis(Module.DirectionalLight->GetActorRotation().Yaw),
                    Math::NormalizeAxis(180 - Expected), 1e-3)
            << Stored;
    }
}

TEST_F(Environment, TheSkyIndexIsRoundedHalfUpAndOnlyTheChosenSkyIsShown)
{
    Frames();
    ASSERT_TRUE(Module.SkyMeshActor) << "the dome has loaded";
    const auto ShownSky = [&] { return Sky().StaticMeshComponent->GetMaterial(0); };
    std::vector<std::shared_ptr<UMaterialInterface>> Rows;
    for (const float Index : {0.0f, 1.0f, 2.0f}) {
        Module.SkyTextureIndex->SetValue(Index);
        Frames();
        Rows.push_back(ShownSky());
    }
    ASSERT_NE(Rows[0], Rows[1]);

    int Changes = 0;
    Module.OnRenderValueChange.Bind(WeakOwner::None(), [&] { ++Changes; });
    // Past the last row, whether the rows are the built-in skies alone or also those of the shipped library.
    const float Beyond = static_cast<float>(Module.SkyTextureRows.size()) - 0.5f;
    const std::pair<float, int> Cases[] = {{0.49f, 0}, {0.5f, 1}, {-0.4f, 0}, {-0.6f, -1}, {Beyond, -1}};
    for (const auto& [Index, Row] : Cases) {
        Module.SkyTextureIndex->SetValue(2);
        Frames();
        Changes = 0;
        Module.SkyTextureIndex->SetValue(Index);
        Frames();
        EXPECT_EQ(ShownSky(), Rows[Row < 0 ? 2 : Row]) << Index;
        EXPECT_EQ(Changes, Row < 0 ? 0 : 1) << Index;
    }

    Module.SkyTextureIndex->SetValue(1);
    Module.SkyTextureIndex->Value = Beyond + 2;
    Frames();
    EXPECT_EQ(ShownSky(), Rows[2]) << "a sky that is no longer chosen is not put up when it arrives";
}

TEST_F(Environment, ThePlanWorksShowTheSketchLookAndTheSceneTheChosenOne)
{
    Frames();
    const UGameViewportClient& Client = App.GetViewportClient();
    const FEnvironmentWorkModeCommand Everywhere{EInputWorkType::Global, EEnvironmentCommandType::Command,
                                                 "r.Tonemapper.Sharpen 7"};
    Module.WorkModeRows = {Everywhere};
    for (const EInputWorkType Work : {EInputWorkType::Home, EInputWorkType::Design}) {
        Module.NoticeWorkType(EInputWorkType::Scene, Work);
        EXPECT_EQ(Client.ViewModeIndex, UGameViewportClient::ViewModeUnlit);
        EXPECT_FALSE(Client.EngineShowFlags.AntiAliasing);
        EXPECT_EQ(Scene().Settings.SketchWeight, 1);
        EXPECT_TRUE(Sky().IsHidden());
    }
    Console::FindVariable("r.Tonemapper.Sharpen")->Set(2);
    Module.NoticeWorkType(EInputWorkType::Home, EInputWorkType::Scene);
    EXPECT_EQ(Client.ViewModeIndex, UGameViewportClient::ViewModeLit);
    EXPECT_TRUE(Client.EngineShowFlags.AntiAliasing);
    EXPECT_EQ(Scene().Settings.SketchWeight, 0);
    EXPECT_FALSE(Sky().IsHidden());
    EXPECT_EQ(Console::FindVariable("r.Tonemapper.Sharpen")->GetNumber(), 7) << "a row for every work runs here too";

    Module.LowRender->SetValue(true);
    EXPECT_EQ(Client.ViewModeIndex, UGameViewportClient::ViewModeUnlit);
    Module.EnableSkyTexture->SetValue(false);
    Module.NoticeWorkType(EInputWorkType::Home, EInputWorkType::Scene);
    EXPECT_TRUE(Sky().IsHidden());
    EXPECT_EQ(Scene().Settings.SketchWeight, 1);
}

TEST_F(Environment, RenderValuesGoToTheConsoleAndAreAppliedAgainWithoutChange)
{
    Module.Percentage->SetValue(50);
    EXPECT_EQ(Console::FindVariable("r.ScreenPercentage")->GetNumber(), 50);
    Module.Sharpen->SetValue(0);
    EXPECT_EQ(Console::FindVariable("r.Tonemapper.Sharpen")->GetNumber(), 0);

    int Changes = 0;
    Module.OnRenderValueChange.Bind(WeakOwner::None(), [&] { ++Changes; });
    Module.ApplyRenderParamList();
    EXPECT_EQ(Changes, 4) << "without the dome the sky pair is left alone";
    Frames();
    Changes = 0;
    Module.ApplyRenderParamList();
    EXPECT_EQ(Changes, 6);
    EXPECT_EQ(Console::FindVariable("r.ScreenPercentage")->GetNumber(), 50);
    Module.Percentage->SetValue(100);
}

} // namespace
