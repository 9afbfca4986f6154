#include "Module/Photo/PhotoModule.h"
#include "Module/Photo/PhotoTask.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"
#include "Tests/Support/Printers.h"

namespace {

class APhotoGameMode : public AGameModeBase {
public:
    APhotoGameMode() { CreateComponent<UPhotoModule>(); }
};

class Photo : public testing::Test {
protected:
    FPhotoCamera Record(int Index, const QString& Name, bool bDelete = false) const
    {
        return {.Index = Index, .bDelete = bDelete, .Name = Name, .Target = FVector(Index, 0, 100)};
    }

    QStringList Names() const
    {
        QStringList Names;
        for (const auto& Camera : Module.CameraList)
            Names << (Camera ? Camera->Name : "-");
        return Names;
    }

    Engine App{{.GameMode = FProjectClasses::Make<APhotoGameMode>}};
    UPhotoModule& Module = *UPhotoModule::Get();
};

TEST_F(Photo, TheLockedSizeKeepsTheAspectOfTheLastSizeThatWasAccepted)
{
    struct Case {
        FVector2D Typed;
        FVector2D Expected;
    };
    const Case Cases[] = {{{960, 1080}, {960, 540}}, {{1920, 2160}, {3840, 2160}}, {{1000, 1080}, {1000, 562.5}}};
    for (const Case& Each : Cases) {
        Module.I_Lock->SetValue(false);
        Module.I_Resolution->SetValue({1920, 1080});
        Module.I_Lock->SetValue(true);
        Module.I_Resolution->SetValue(Each.Typed);
        EXPECT_EQ(Module.I_Resolution->Value, Each.Expected) << Each.Typed.x << " " << Each.Typed.y;
    }
    Module.I_Resolution->SetValue({1000, 1000});
    Module.I_Lock->SetValue(false);
    Module.I_Resolution->SetValue({800, 400});
    Module.I_Lock->SetValue(true);
    Module.I_Resolution->SetValue({400, 400});
    EXPECT_EQ(Module.I_Resolution->Value, FVector2D(400, 200)) << "with the lock off each size becomes the reference";
}

TEST_F(Photo, TheScriptsAnswersFillTheListAndAnEmptyEntryIsNoCamera)
{
    Module.InitPhotoCamera({Record(7, "a"), Record(7, "b")});
    EXPECT_EQ(Names(), QStringList({"a", "b"})) << "a stored list keeps its order whatever its indices say";

    Module.UpdatePhotoCamera(Record(5, "f"));
    EXPECT_EQ(Names(), QStringList({"a", "b", "-", "-", "-", "f"}));
    Module.UpdatePhotoCamera(Record(-1, "x"));
    Module.UpdatePhotoCamera(Record(6, "", true));
    EXPECT_EQ(Names(), QStringList({"a", "b", "-", "-", "-", "f"}));
    Module.UpdatePhotoCamera(Record(0, "", true));
    EXPECT_EQ(Names(), QStringList({"b", "-", "-", "-", "f"}));
    Module.UpdatePhotoCamera(Record(1, "c"));
    EXPECT_EQ(Names(), QStringList({"b", "c", "-", "-", "f"}));
    EXPECT_EQ(Module.CameraList[1]->Target, FVector(1, 0, 100));
    EXPECT_EQ(Module.FindCamera(*Module.CameraList[4]), 4);
    EXPECT_EQ(Module.FindCamera(*Module.CameraAddSign), std::nullopt);

    EXPECT_EQ(Module.CheckOutputCameras(), 1) << "none is selected";
    Module.CameraList[4]->bSelected = true;
    EXPECT_EQ(Module.CheckOutputCameras(), 0);
    Module.UpdatePhotoCamera(Record(1, ""));
    Module.CameraList[1]->bSelected = true;
    EXPECT_EQ(Module.CheckOutputCameras(), 2) << "a selected camera without a name";
    Module.InitPhotoCamera({});
    EXPECT_TRUE(Module.CameraList.empty());
    EXPECT_EQ(Module.CheckOutputCameras(), 1);
}

} // namespace

namespace {

TEST_F(Photo, TheOptionsBecomeTheScreenshotSizeAndFormat)
{
    struct Case {
        float ResolutionType;
        float Format;
        EImageFormatEx Type;
        int Width;
        int Height;
        const char* Filter;
    };
    // A custom size drops its fraction; "6K" continues the series of the others.
    const Case Cases[] = {{0, 0, EImageFormatEx::JPEG, 1000, 562, "JPG,JPEG|*.jpg;*.jpeg"},
                          {1, 1, EImageFormatEx::PNG, 1920, 1080, "PNG|*.png"},
                          {4, 2, EImageFormatEx::WebP, 5760, 3240, "WEBP|*.webp"},
                          {5, 1, EImageFormatEx::PNG, 7680, 4320, "PNG|*.png"}};
    Module.I_Resolution->SetValue({1000, 562.5});
    for (const Case& Each : Cases) {
        Module.I_ResolutionType->SetValue(Each.ResolutionType);
        Module.I_ResType->SetValue(Each.Format);
        QString Format;
        QString Filter;
        ASSERT_TRUE(Module.BuildScreenshotSetting(Format, Filter));
        const UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
        EXPECT_EQ(Settings.ImageType, Each.Type) << Each.ResolutionType;
        EXPECT_EQ(QSize(Settings.Width, Settings.Height), QSize(Each.Width, Each.Height)) << Each.ResolutionType;
        EXPECT_EQ(Filter, Each.Filter);
        EXPECT_TRUE(Settings.SavePath.isEmpty());
    }
    Module.I_ResType->SetValue(3);
    QString Format;
    QString Filter;
    EXPECT_FALSE(Module.BuildScreenshotSetting(Format, Filter));
    EXPECT_TRUE(Filter.isEmpty());
}

TEST(PhotoTask, ACameraNameBecomesOneFileNameInItsFolderAndNeverTheSameTwice)
{
    QStringList Used;
    const std::pair<const char*, const char*> Cases[] = {
        {"客厅", "客厅"}, {"客厅", "客厅 (2)"}, {"a/b\\c:d", "a_b_c_d"}, {"../../etc", "_.._etc"},
        {"..", "_"},      {"", "_ (2)"},        {"客厅", "客厅 (3)"}};
    for (const auto& [Name, Expected] : Cases)
        EXPECT_EQ(UPhotoTask::SafeShotName(Name, Used), Expected) << Name;
}

} // namespace
