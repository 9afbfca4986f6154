#include "Module/Character/MainCharacter.h"
#include "Module/Photo/PhotoModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/EnvironmentActors.h"
#include "Platform/World/PlayerController.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Tests/Journeys/Harness/FilmKeys.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Photo/PhotoView.h"
#include "ViewBase/Render/RenderView.h"
#include "ViewBase/Widget/AnglePanelWidget.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/NumberWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>

namespace {

using Page = EViewPageType;

struct PhotoJourney : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        OpenSolution(OneChair());
    }

    static UPhotoModule& Photo() { return *UPhotoModule::Get(); }

    UPhotoView* OpenPhotoPage()
    {
        Click(FindNamed("MainPhoto"));
        Step(2);
        return Cast<UPhotoView>(Main().FindPage(Page::Photo));
    }

    // Small pictures, so that each is traced in a moment.
    static void SmallJpeg()
    {
        Photo().I_ResolutionType->SetValue(0);
        Photo().I_Lock->SetValue(false);
        Photo().I_Resolution->SetValue(FVector2D(96, 54));
        Photo().I_ResType->SetValue(0);
    }

    void AddCameraTile()
    {
        const int Before = static_cast<int>(Photo().CameraList.size());
        Click(FindNamed("PhotoAdd"));
        ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(Photo().CameraList.size()) == Before + 1; }));
        Step(2);
    }

    // The chosen cameras' pictures, into the folder.
    void OutputInto(const QString& Folder)
    {
        const FileDialogAnswer Choice({Folder});
        Click(FindNamed("PhotoOutput"));
    }

    // Once the progress offers it, by its button or by Escape; the series ends there, and no capture is left running.
    void CancelTheProgress(UPhotoView& View, bool bByEscape = false)
    {
        ASSERT_TRUE(WaitUntil([&] { return View.ProgressView && FindNamed("ProgressCancel"); }));
        if (bByEscape)
            Tap(Qt::Key_Escape);
        else
            Click(FindNamed("ProgressCancel"));
        Step(3);
        EXPECT_FALSE(Photo().IsTaskRunning());
        EXPECT_FALSE(View.ProgressView);
        EXPECT_EQ(UCaptureExtensionMethods::GetRunningCount(), 0);
    }

    // With no camera chosen, the output asks whether to write the current view, and then where.
    [[nodiscard]] bool WriteTheViewTo(const QString& Path)
    {
        Click(FindNamed("PhotoOutput"));
        if (!WaitUntil([&] { return IsAsking(EViewConfirmType::NoSelectPhoto); }))
            return false;
        const FileDialogAnswer Choice({Path});
        Answer(EViewConfirmButtonType::Ok);
        return WaitUntil([&] { return Choice.WasAsked(); });
    }

    bool WaitForAnswer(EViewConfirmType Type)
    {
        return WaitUntil([&] { return IsAsking(Type) && UCaptureExtensionMethods::GetRunningCount() == 0; });
    }
};

TEST_F(PhotoJourney, SavedViewsAreWrittenAsPicturesNamedAfterThemIntoTheChosenFolder)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    AddCameraTile();
    AddCameraTile();
    ASSERT_TRUE(FindNamed("PhotoCamera:相机1"));
    // Both cameras stand where the view is; a shared solution can give them one name with a separator.
    Photo().UpdatePhotoCamera({.Index = 1,
                               .bDelete = false,
                               .Name = "相机1",
                               .Target = Photo().CameraList[0]->Target,
                               .LookAtDir = Photo().CameraList[0]->LookAtDir,
                               .FOV = 70});
    Photo().UpdatePhotoCamera({.Index = 2,
                               .bDelete = false,
                               .Name = "../客厅",
                               .Target = Photo().CameraList[0]->Target,
                               .LookAtDir = Photo().CameraList[0]->LookAtDir,
                               .FOV = 70});
    View->RefreshCameras();
    Step(2);
    // The two added come chosen; the one that the solution gave is chosen by a click.
    for (const auto& Camera : Photo().CameraList)
        if (!Camera->bSelected)
            Click(View->TLVList->GetEntryWidgetFromItem(Camera.get()));
    ASSERT_TRUE(std::ranges::all_of(Photo().CameraList, [](const auto& Camera) { return Camera->bSelected; }));
    SmallJpeg();
    // Each tile shows its camera's view.
    EXPECT_TRUE(WaitUntil([] {
        return std::ranges::all_of(Photo().CameraList, [](const auto& Camera) { return Camera->Thumb != nullptr; });
    }));
    Step(2);
    Screenshot("photo-page");

    QTemporaryDir Folder;
    {
        const FileDialogAnswer Choice({Folder.path()});
        Click(FindNamed("PhotoOutput"));
        EXPECT_TRUE(Choice.WasAsked());
    }
    EXPECT_TRUE(View->ProgressView || Photo().IsTaskRunning());
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoScreenshotOK));
    EXPECT_FALSE(Photo().IsTaskRunning());
    EXPECT_FALSE(View->ProgressView);
    const QStringList Written = QDir(Folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(Written, QStringList({"_客厅.jpg", "相机1 (2).jpg", "相机1.jpg"}));
    for (const QString& File : Written)
        EXPECT_EQ(QImage(Folder.filePath(File)).size(), QSize(96, 54)) << File.toStdString();
    Answer(EViewConfirmButtonType::Ok);
}

// A camera keeps the view that was framed, also from a bird's-eye view whose camera orbits far from the character, and
// viewing it gives that view back.
TEST_F(PhotoJourney, ACameraAddedFromABirdsEyeViewKeepsTheFramedViewAndGivesItBack)
{
    Click(Window().findChild<QWidget*>("SceneRoamType"));
    Step(2);
    Click(FindNamed<UCheckTextWidget>("RoamTypeBird"));
    Step(2);
    AMainCharacter& Me = *AMainCharacter::Get();
    ASSERT_EQ(Me.GetRoamType(), ECharacterRoamType::Bird);
    const FSceneView Framed = Me.GetController()->GetSceneView();
    ASSERT_GT(glm::distance(Framed.Location, Me.GetActorLocation()), 100.0);

    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    AddCameraTile();
    const UPhotoCameraObject& Camera = *Photo().CameraList.back();
    EXPECT_THAT(Camera.Target, IsNear(Framed.Location, 0.01));
    EXPECT_THAT(Camera.LookAtDir, IsNear(Framed.Rotation.GetForwardVector(), 1e-6));

    // Elsewhere, then back by the tile's menu.
    Me.SetRoamType(ECharacterRoamType::Fly);
    Step(2);
    ASSERT_GT(glm::distance(Me.GetController()->GetSceneView().Location, Framed.Location), 100.0);
    Click(View->TLVList->GetEntryWidgetFromItem(&Camera), Qt::RightButton);
    ASSERT_TRUE(WaitUntil([this] { return FindNamed("Apply") != nullptr; }));
    Click(FindNamed("Apply"));
    Step(2);
    EXPECT_THAT(Me.GetController()->GetSceneView().Location, IsNear(Framed.Location, 0.01));
    EXPECT_THAT(Me.GetController()->GetSceneView().Rotation.GetForwardVector(),
                IsNear(Framed.Rotation.GetForwardVector(), 1e-6));
}

// A camera's tile shows the scene as its picture will, without the outline of what is picked in the view.
TEST_F(PhotoJourney, ACameraTileShowsTheSceneWithoutTheOutlineOfWhatIsPicked)
{
    const AElementActor* Chair = UOutlineModule::Get()->GetActorList().front();
    ClickInScene(OnScreen(Chair->GetActorBounds().GetCenter()));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1U);
    ASSERT_TRUE(OpenPhotoPage());
    const auto AddedThumb = [&] {
        AddCameraTile();
        const std::shared_ptr<UPhotoCameraObject> Camera = Photo().CameraList.back();
        EXPECT_TRUE(WaitUntil([&] { return Camera->Thumb != nullptr; }));
        return Camera->Thumb ? Camera->Thumb->ToImage().convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage Picked = AddedThumb();
    UOutlineModule::Get()->ClearSelect();
    Step(2);
    const QImage Plain = AddedThumb();
    ASSERT_EQ(Picked.size(), Plain.size());
    ASSERT_FALSE(Plain.isNull());
    int Changed = 0;
    for (int Y = 0; Y < Plain.height(); ++Y)
        for (int X = 0; X < Plain.width(); ++X) {
            const QRgb A = Picked.pixel(X, Y), B = Plain.pixel(X, Y);
            Changed +=
                std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) + std::abs(qBlue(A) - qBlue(B)) > 30;
        }
    EXPECT_EQ(Changed, 0);
}

// The pointer frames a tile as a choice does, so only a chosen camera carries the tick; and a camera once chosen stays
// chosen when the list is built again, by a new camera or by opening the page again.
TEST_F(PhotoJourney, AChosenCameraIsMarkedApartFromAHoveredOneAndStaysChosen)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    AddCameraTile();
    AddCameraTile();
    const auto Tile = [&](int Index) {
        return View->TLVList->GetEntryWidgetFromItem<UPhotoObjectView>(Photo().CameraList.at(Index).get());
    };
    const auto IsTicked = [&](int Index) {
        const auto* Tick = Tile(Index) ? Tile(Index)->findChild<QWidget*>("Chosen") : nullptr;
        return Tick && Tick->isVisible();
    };
    ASSERT_TRUE(Tile(0) && Tile(1));
    EXPECT_TRUE(IsTicked(0) && IsTicked(1)) << "a camera just added comes chosen";
    Click(Tile(1));
    MoveTo(CentreOf(Tile(1)));
    Step(2);
    EXPECT_TRUE(IsTicked(0));
    EXPECT_FALSE(IsTicked(1)) << "the camera under the pointer is not chosen";
    EXPECT_EQ(Photo().CheckOutputCameras(), 0);
    Screenshot("photo-chosen-and-hovered");

    AddCameraTile();
    ASSERT_EQ(Photo().CameraList.size(), 3U);
    Main().ClosePage(Page::Photo);
    OpenPhotoPage();
    Step(2);
    EXPECT_TRUE(Photo().CameraList[0]->bSelected);
    EXPECT_FALSE(Photo().CameraList[1]->bSelected);
    EXPECT_TRUE(Photo().CameraList[2]->bSelected);
    EXPECT_TRUE(IsTicked(0));
    EXPECT_TRUE(View->TLVList->IsItemSelected(Photo().CameraList[0].get()));
    Click(Tile(0));
    EXPECT_FALSE(Photo().CameraList[0]->bSelected) << "a second click takes the choice back";
    EXPECT_FALSE(IsTicked(0));
}

TEST_F(PhotoJourney, APanoramaOfTheChosenCameraIsUploadedAndItsAddressOpensItsPage)
{
    // A panorama view is eighteen pictures: the quickest light keeps the journey short.
    UEnvironmentModule::Get()->LightQuality->SetValue(1);
    Photo().P_Name->SetValue("客厅全景");
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    // The camera just added is the one output: no second click chooses it.
    AddCameraTile();
    auto* Mode = Find<UParamValueFloatDirectView>();
    ASSERT_TRUE(Mode && Mode->OptionButtonList.size() == 2);
    Click(Mode->OptionButtonList[1]);
    Step(2);
    ASSERT_EQ(Photo().Mode->Value, 1);
    EXPECT_EQ(Photo().P_ResolutionType->Value, 0);
    Screenshot("photo-panorama-options");
    Click(FindNamed("PhotoOutput"));
    ASSERT_TRUE(WaitUntil([&] { return View->ProgressView != nullptr; }));

    // The window stays alive, and the progress rises through the states of the capture.
    QStringList States;
    float Last = 0;
    bool bRising = true;
    const auto Watch = [&] {
        if (UProgressView* Progress = View->ProgressView) {
            const QString Info = Progress->TBKInfo->GetText();
            if (!Info.isEmpty() && !States.contains(Info))
                States.push_back(Info);
            const float Now = Progress->PGBProcess->GetPercent();
            bRising &= Now >= Last;
            Last = Now;
        }
        return IsAsking(EViewConfirmType::PhotoPanoramaOK) || IsAsking(EViewConfirmType::PhotoPanoramaError);
    };
    EXPECT_TRUE(WaitWhileMoving(Watch, [&] { return Last + static_cast<double>(States.size()); }));
    ASSERT_TRUE(IsAsking(EViewConfirmType::PhotoPanoramaOK));
    EXPECT_TRUE(bRising);
    EXPECT_GE(States.size(), 8) << States.join(", ").toStdString();
    Screenshot("photo-panorama-done");

    // The service holds a cover and six faces of 1024 for the view, and the gallery; the local copy is gone.
    const QString Stored = Paths::Combine(Paths::ProjectDir(), "ServiceData/Files/Panoramas");
    const QStringList Panoramas = QDir(Stored).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(Panoramas.size(), 1);
    const QDir Panorama(Stored + "/" + Panoramas[0]);
    EXPECT_TRUE(Panorama.exists("gallery.json"));
    EXPECT_EQ(QImage(Panorama.filePath("0/cover.webp")).size(), QSize(256, 256));
    for (const char* Face : {"PosX_Left", "NegX_Right", "PosY_Top", "NegY_Bottom", "PosZ_Back", "NegZ_Front"})
        EXPECT_EQ(QImage(Panorama.filePath(QString("0/%1.webp").arg(Face))).size(), QSize(1024, 1024)) << Face;
    EXPECT_FALSE(QDir(Paths::Combine(Paths::ProjectDir(), "textures/panorama/" + Panoramas[0])).exists());
    // The faces are left beside the screenshots, to be looked at.
    QDir Kept(Paths::BinaryDir() + "/../journeys/panorama");
    Kept.mkpath(".");
    for (const QString& File : QDir(Panorama.filePath("0")).entryList(QDir::Files)) {
        Kept.remove(File);
        QFile::copy(Panorama.filePath("0/" + File), Kept.filePath(File));
    }
    EXPECT_TRUE(ShowsText("Panorama/" + Panoramas[0]) || IsAsking(EViewConfirmType::PhotoPanoramaOK));
    // The service of this machine gives a link that only this machine opens, and the copy says so.
    Answer(EViewConfirmButtonType::CopyURL);
    EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(), testing::StartsWith("http://127.0.0.1:"));
    EXPECT_TRUE(HasToast(EWaftMessageType::CopyLocalOnly));
    EXPECT_FALSE(HasToast(EWaftMessageType::CopyOK));
    ASSERT_TRUE(IsAsking(EViewConfirmType::PhotoPanoramaOK)) << "the link may be copied, then the page opened";
    Answer(EViewConfirmButtonType::Ok);
    EXPECT_FALSE(Photo().IsTaskRunning());
}

TEST_F(PhotoJourney, APictureThatCannotBeWrittenEndsTheSeriesWithAMessage)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    AddCameraTile();
    SmallJpeg();
    QTemporaryDir Folder;
    // A folder stands where the picture would go.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("相机1.jpg"));
    OutputInto(Folder.path());
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoPanoramaError));
    EXPECT_TRUE(ShowsText(View->ErrorMessage.at(-5).ToString()));
    EXPECT_FALSE(Photo().IsTaskRunning());
    EXPECT_TRUE(QFileInfo(Folder.filePath("相机1.jpg")).isDir());
    Answer(EViewConfirmButtonType::Ok);

    // The window is usable: with no camera chosen the current view is written to a file of the designer's choice.
    Click(FindNamed("PhotoCamera:相机1"));
    ASSERT_EQ(Photo().CheckOutputCameras(), 1);
    ASSERT_TRUE(WriteTheViewTo(Folder.filePath("view.jpg")));
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoScreenshotOK));
    EXPECT_EQ(QImage(Folder.filePath("view.jpg")).size(), QSize(96, 54));
}

TEST_F(PhotoJourney, CancellingTheProgressEndsTheSeriesWithoutAFileAndTheNextOneWorks)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    AddCameraTile();
    SmallJpeg();
    // Large enough to be still tracing when the designer changes their mind.
    Photo().I_Resolution->SetValue(FVector2D(1920, 1080));
    QTemporaryDir Folder;
    OutputInto(Folder.path());
    CancelTheProgress(*View);
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());

    Photo().I_Resolution->SetValue(FVector2D(96, 54));
    OutputInto(Folder.path());
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoScreenshotOK));
    EXPECT_EQ(QImage(Folder.filePath("相机1.jpg")).size(), QSize(96, 54));
}

TEST_F(PhotoJourney, CancellingAPictureOfTheCurrentViewWritesNoFileAndTheNextOneWorks)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    SmallJpeg();
    Photo().I_Resolution->SetValue(FVector2D(1920, 1080));
    QTemporaryDir Folder;
    const QString Path = Folder.filePath("view.jpg");
    ASSERT_TRUE(WriteTheViewTo(Path));
    CancelTheProgress(*View, true);
    EXPECT_FALSE(IsAsking(EViewConfirmType::PhotoScreenshotOK));
    Advance(1);
    EXPECT_FALSE(QFile::exists(Path));

    Photo().I_Resolution->SetValue(FVector2D(96, 54));
    ASSERT_TRUE(WriteTheViewTo(Path));
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoScreenshotOK));
    EXPECT_EQ(QImage(Path).size(), QSize(96, 54));
}

// The film's file dialog opens where the picture's was answered, as one picture's does after another's.
TEST_F(PhotoJourney, TheFilmsFileDialogOpensWhereThePictureOfTheViewWasSaved)
{
    ASSERT_TRUE(OpenPhotoPage());
    SmallJpeg();
    QTemporaryDir Folder;
    ASSERT_TRUE(WriteTheViewTo(Folder.filePath("view.jpg")));
    ASSERT_TRUE(WaitForAnswer(EViewConfirmType::PhotoScreenshotOK));
    Answer(EViewConfirmButtonType::Ok);

    AddTwoFilmKeys(*this, 1);
    QString Opened;
    {
        FileDialogAnswer Choice({});
        Choice.Inspect = [&](QFileDialog& Dialog) { Opened = Dialog.directory().absolutePath(); };
        Click(FindNamed("VideoRecord"));
        ASSERT_TRUE(WaitUntil([&] { return Choice.WasAsked(); }));
    }
    EXPECT_EQ(Opened, QDir(Folder.path()).absolutePath());
    EXPECT_FALSE(UVideoModule::Get()->IsRecording()) << "a cancelled dialog films nothing";
}

// A typed size counts when Tab leaves its field, as on Enter, and with the lock on the other size follows it.
TEST_F(PhotoJourney, ASizeTypedIntoItsFieldCountsWhenTabLeavesItAndTheLockedOneFollows)
{
    UPhotoView* View = OpenPhotoPage();
    ASSERT_TRUE(View);
    Photo().I_ResolutionType->SetValue(0);
    Photo().I_Lock->SetValue(false);
    Photo().I_Resolution->SetValue(FVector2D(1920, 1080));
    Photo().I_Lock->SetValue(true);
    Step(2);
    const auto [Width, Height] = View->PV_I_Resolution->NMBValues;
    Click(Width);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("960");
    Tap(Qt::Key_Tab);
    EXPECT_EQ(Photo().I_Resolution->Value, FVector2D(960, 540));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), Height) << "the next field takes the keys";

    // What is no number changes nothing, and Shift+Tab goes back.
    Type("abc");
    Tap(Qt::SHIFT | Qt::Key_Tab);
    EXPECT_EQ(Photo().I_Resolution->Value, FVector2D(960, 540));
    EXPECT_EQ(Height->GetShownText(), "540");
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), Width);
}

TEST_F(PhotoJourney, RenderPageSwitchesHideTheirGroupsAndATileChoosesTheSky)
{
    Click(FindNamed("MainRender"));
    Step(2);
    auto* View = Cast<URenderView>(Main().FindPage(Page::Render));
    ASSERT_TRUE(View);
    UEnvironmentModule& Environment = *UEnvironmentModule::Get();
    ASSERT_EQ(View->SkyTextureViewList.size(), Environment.SkyTextureRows.size());
    ASSERT_GE(View->SkyTextureViewList.size(), 2u);
    Environment.EnableSkyTexture->SetValue(true);
    Environment.EnableSun->SetValue(true);
    View->UpdateAllValue();
    Main().ClosePage(Page::Render);
    Click(FindNamed("MainRender"));
    Step(2);
    ASSERT_TRUE(View->SkyTexturePanel && View->SkyTexturePanel->isVisible());

    Click(View->SkyTextureViewList[1]);
    EXPECT_EQ(Environment.SkyTextureIndex->Value, 1);
    EXPECT_TRUE(View->SkyTextureViewList[1]->bSelect);
    EXPECT_FALSE(View->SkyTextureViewList[0]->bSelect);

    // The last sky is one of the library's: its picture and its panorama come from the service.
    const auto Panorama = [&] {
        const AStaticMeshActor* Dome = Environment.SkyMeshActor;
        const auto Material = Dome ? Dome->StaticMeshComponent->GetMaterial(0) : nullptr;
        return Material ? Material->GetModel().BaseColorTexture : nullptr;
    };
    URenderSkyTextureView* Library = View->SkyTextureViewList.back();
    ASSERT_TRUE(WaitUntil([&] { return !Library->IMGIcon->GetPicture().IsEmpty(); }));
    Click(Library);
    EXPECT_EQ(Environment.SkyTextureIndex->Value, Library->GetIndex());
    // Wider than any built-in gradient.
    EXPECT_TRUE(WaitUntil([&] { return Panorama() && Panorama()->GetSizeX() > 256; }));
    Screenshot("render-page");

    auto* SunSwitch = Cast<UParamValueBoolView>(View->FindParamValueView(View->SunKey));
    ASSERT_TRUE(SunSwitch);
    Click(SunSwitch->CKTValue);
    Step();
    EXPECT_FALSE(Environment.EnableSun->Value);
    EXPECT_FALSE(View->SunPitchAngle->isVisible());
    EXPECT_FALSE(View->SunYawAngle->isVisible());
    for (const QString& Key : View->SunKeyList)
        EXPECT_FALSE(View->FindParamValueView(Key)->isVisible()) << Key.toStdString();
    EXPECT_TRUE(SunSwitch->isVisible());
    Click(SunSwitch->CKTValue);
    Step();
    EXPECT_TRUE(View->SunPitchAngle->isVisible());
    EXPECT_TRUE(View->FindParamValueView(View->SunPitchKey)->isVisible());
}

// The render page's numbers say their unit, and an angle typed beyond its range says what was taken instead.
TEST_F(PhotoJourney, TheRenderPagesNumbersSayTheirUnitAndAnAngleBeyondItsRangeSaysWhatWasTaken)
{
    Click(FindNamed("MainRender"));
    Step(2);
    auto* View = Cast<URenderView>(Main().FindPage(Page::Render));
    ASSERT_TRUE(View);
    UEnvironmentModule& Environment = *UEnvironmentModule::Get();
    Environment.EnableSun->SetValue(true);
    View->UpdateAllValue();
    Step();
    const auto Box = [&](const ParamValuePtr& Param) -> UNumberWidget* {
        auto* Editor = Cast<UParamValueFloatView>(View->FindParamValueView(Param->GetKey(true)));
        return Editor ? Editor->NMBValue : nullptr;
    };
    const std::pair<ParamValuePtr, QString> Units[] = {{Environment.SunPitch, "°"},
                                                       {Environment.SunYaw, "°"},
                                                       {Environment.SunTemperature, "K"},
                                                       {Environment.Percentage, "%"},
                                                       {Environment.ExposureCompensation, "EV"}};
    for (const auto& [Param, Unit] : Units) {
        ASSERT_TRUE(Box(Param)) << Param->GetKey(true).toStdString();
        EXPECT_EQ(Box(Param)->GetUnit(), Unit) << Param->GetKey(true).toStdString();
    }
    UNumberWidget* Pitch = Box(Environment.SunPitch);
    ScrollIntoView(Pitch);
    Click(Pitch);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("200");
    Tap(Qt::Key_Return);
    Step(2);
    EXPECT_EQ(Environment.SunPitch->Value, 180);
    EXPECT_THAT(Toasts(), testing::Contains("200 ° 大于最大值，已改为 180.00 °"));
    Screenshot("render-page-units");
}

} // namespace
