#include "Module/Photo/PhotoModule.h"

#include "Common/Desktop/WindowsPlatformUnit.h"
#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Photo/PhotoTask.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Log/Log.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

#include <QFileInfo>

namespace {

FText Label(const char* Key)
{
    return {"Photo", Key, {}};
}

FText Content(const char* Key, const char* Source)
{
    return {"PhotoContent", Key, Source};
}

template <class Param>
std::shared_ptr<Param> Make(const char* Key, const char* Name, typename Param::ValueType Value)
{
    return std::make_shared<Param>(Label("S"), FText{"Photo", Key, Name}, Value);
}

int Index(const FParamValueFloat& Param)
{
    return static_cast<int>(std::floor(Param.Value + 0.5f));
}

struct FFormat {
    const char* Name;
    const char* Filter;
    EImageFormatEx Type;
};

constexpr FFormat Formats[] = {{"JPG", "JPG,JPEG|*.jpg;*.jpeg", EImageFormatEx::JPEG},
                               {"PNG", "PNG|*.png", EImageFormatEx::PNG},
                               {"WEBP", "WEBP|*.webp", EImageFormatEx::WebP}};

struct FResolution {
    const char* Name;
    int Width;
    int Height;
};

// "6K" continues the series of the others.
constexpr FResolution Resolutions[] = {{"自定义", 0, 0},   {"1080P", 1920, 1080}, {"2K", 2560, 1440},
                                       {"4K", 3840, 2160}, {"6K", 5760, 3240},    {"8K", 7680, 4320}};

void MarkChanged()
{
    if (UStackModule* Stack = UStackModule::Get())
        Stack->MarkUnrecordedChange();
}

} // namespace

UPhotoModule::UPhotoModule()
    : Mode(Make<FParamValueFloat>("Mode", "输出类型", 0)),
      I_ResolutionType(Make<FParamValueFloat>("I_ResolutionType", "分辨率类型", 0)),
      I_Resolution(Make<FParamValueSize>("I_Resolution", "分辨率", FVector2D(1920, 1080))),
      I_Lock(Make<FParamValueBool>("I_Lock", "锁定纵横比", false)),
      I_ResType(Make<FParamValueFloat>("I_ResType", "输出格式", 0)),
      P_Name(Make<FParamValueString>("P_Name", "名称", {})),
      P_Note(Make<FParamValueString>("P_Note", "全景图简介", {})),
      P_ResolutionType(Make<FParamValueFloat>("P_ResolutionType", "分辨率类型", 0)),
      P_Thread(Make<FParamValueFloat>("P_Thread", "并发数", 1)),
      P_CacheCount(Make<FParamValueFloat>("P_CacheCount", "预缓存帧数", 0)),
      CameraAddSign(std::make_shared<UPhotoCameraObject>())
{
    CameraAddSign->bIsAddSign = true;
}

UPhotoModule::~UPhotoModule() = default;

void UPhotoModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    const auto Options = [](std::vector<FText> Choices) { return ParamSetting::Options(std::move(Choices)); };
    ParamSettingRegistry::Register(*Mode, {Options({Content("Mode_1", "截图"), Content("Mode_2", "全景图")})});
    ParamSettingRegistry::Register(
        *I_ResolutionType,
        {Options({Content("IRT_1", "自定义分辨率"), Content("IRT_2", "1080P"), Content("IRT_2", "2K"),
                  Content("IRT_2", "4K"), Content("IRT_3", "6K"), Content("IRT_4", "8K")})});
    ParamSettingRegistry::Register(*I_Resolution,
                                   {ParamSetting::SizeLabel(Content("Width", "长(px)"), Content("Height", "高(px)")),
                                    ParamSetting::Limit(1, 8192, 0)});
    ParamSettingRegistry::Register(
        *I_ResType, {Options({Content("IRes_1", "JPG"), Content("IRes_2", "PNG"), Content("IRes_3", "WEBP")})});
    ParamSettingRegistry::Register(*P_Name, {ParamSetting::Hint(Content("P_Name", "我的全景图"))});
    ParamSettingRegistry::Register(*P_Note, {ParamSetting::Hint(Content("P_Note", ""))});
    ParamSettingRegistry::Register(*P_ResolutionType,
                                   {Options({Content("PRT_1", "2K"), Content("IRT_2", "3K"), Content("IRT_2", "4K"),
                                             Content("IRT_2", "6K"), Content("IRT_2", "8K")})});
    ParamSettingRegistry::Register(*P_Thread, {ParamSetting::Limit(1, 6, 0)});
    ParamSettingRegistry::Register(*P_CacheCount,
                                   {Options({Content("PCC_1", "低"), Content("PCC_2", "中"), Content("PCC_3", "高")})});
    for (const ParamValuePtr& Param : ParamValueList{Mode, I_ResolutionType})
        if (!ParamLinkageKeys::Contains(Param->GetKey(true)))
            ParamLinkageKeys::Add(*Param);

    I_Resolution->OnValueApply.Bind(this, &UPhotoModule::LockResolutionOnChange);
    LastResolution = I_Resolution->Value;
    Task = std::make_shared<UPhotoTask>(
        GetWorld(), [this](float Progress, const QString& Text) { OnTaskProcess.ExecuteIfBound(Progress, Text); });
    Task->ShotTip = FText{"PhotoScreenshot", "Tip", "正在生成高清截图:"}.ToString();
    Task->SendUpload = [](const FPhotoUploadPanoramaList& Record) {
        const UTypeScriptChannelSolution* Channel = UTypeScriptChannelSolution::Get();
        return Channel && Channel->OnUploadPanoramaFile.ExecuteIfBound(Record);
    };
}

void UPhotoModule::EndPlay()
{
    Task.reset();
    ManagerComponent::EndPlay();
}

void UPhotoModule::LockResolutionOnChange(const ParamValuePtr& /*Param*/)
{
    if (bLockUpdating)
        return;
    const FVector2D Typed = I_Resolution->Value;
    if (!I_Lock->Value) {
        LastResolution = Typed;
        return;
    }
    const FVector2D Last = LastResolution;
    const bool bWidthLeads = std::abs(Typed.x - Last.x) > std::abs(Typed.y - Last.y);
    const FVector2D Kept =
        bWidthLeads ? FVector2D(Typed.x, Last.y / Last.x * Typed.x) : FVector2D(Last.x / Last.y * Typed.y, Typed.y);
    bLockUpdating = true;
    I_Resolution->SetValue(Kept);
    LastResolution = Kept;
    bLockUpdating = false;
}

FPhotoCamera UPhotoModule::GetCurrentView() const
{
    FPhotoCamera View;
    if (const AMainCharacter* Character = AMainCharacter::Get()) {
        const FSceneView Seen = Character->GetCameraView();
        View.Target = Seen.Location;
        View.LookAtDir = Seen.Rotation.GetForwardVector();
        View.FOV = static_cast<float>(Character->GetFieldOfView());
    }
    return View;
}

void UPhotoModule::SendCamera(const FPhotoCamera& Camera) const
{
    const UTypeScriptChannelSolution* Channel = UTypeScriptChannelSolution::Get();
    if (!Channel || !Channel->OnUpdateCamera.ExecuteIfBound(Camera))
        Log(ELogLevel::Error, Camera.Index, Camera.Name);
    MarkChanged();
}

void UPhotoModule::AddCamera(const QString& Prefix)
{
    if (!SolutionBounds::Admits(SolutionBounds::EKind::Camera, static_cast<int>(CameraList.size())))
        return;
    ++CameraAddCount;
    FPhotoCamera Camera = GetCurrentView();
    Camera.Index = static_cast<int>(CameraList.size());
    Camera.Name = Prefix + QString::number(CameraAddCount);
    SendCamera(Camera);
    // The camera just added is the one the designer means to output, as its tile shows: it comes chosen.
    if (Camera.Index < std::ssize(CameraList) && CameraList[Camera.Index])
        CameraList[Camera.Index]->bSelected = true;
}

void UPhotoModule::UpdateCamera(const UPhotoCameraObject& Camera, const QString& Name)
{
    const std::optional<int> Index = FindCamera(Camera);
    if (!Index)
        return;
    FPhotoCamera Update = Name.isEmpty() ? GetCurrentView() : FPhotoCamera{};
    Update.Index = *Index;
    Update.Name = Name.isEmpty() ? Camera.Name : Name;
    if (!Name.isEmpty()) {
        Update.Target = Camera.Target;
        Update.LookAtDir = Camera.LookAtDir;
        Update.FOV = Camera.FOV;
    }
    SendCamera(Update);
}

void UPhotoModule::DeleteCamera(const UPhotoCameraObject& Camera)
{
    if (const std::optional<int> Index = FindCamera(Camera))
        SendCamera({.Index = *Index, .bDelete = true, .Name = {}, .Target = FVector(0), .LookAtDir = Math::Forward});
}

void UPhotoModule::ViewCamera(const UPhotoCameraObject& Camera) const
{
    if (AMainCharacter* Character = AMainCharacter::Get())
        Character->InitSceneCamera(Camera.Target, Camera.LookAtDir, Camera.FOV);
}

int UPhotoModule::CheckOutputCameras() const
{
    bool bAny = false;
    bool bSelected = false;
    // Entries that the script left empty are no cameras.
    for (const std::shared_ptr<UPhotoCameraObject>& Camera : CameraList) {
        if (!Camera)
            continue;
        bAny = true;
        if (Camera->bSelected && Camera->Name.isEmpty())
            return 2;
        bSelected |= Camera->bSelected;
    }
    return bAny && bSelected ? 0 : 1;
}

void UPhotoModule::RenderCameraThumb(const UPhotoCameraObject& Camera,
                                     std::function<void(std::vector<FColor> Pixels, FVector2D Size)> Callback) const
{
    UCaptureExtensionMethods::CaptureViewToPixels(GetWorld(), Camera.Target, FRotator::FromDirection(Camera.LookAtDir),
                                                  Camera.FOV, 100, FVector2D(128, 128), std::move(Callback));
}

bool UPhotoModule::IsTaskRunning() const
{
    return Task && Task->IsRunning();
}

void UPhotoModule::CancelTask()
{
    if (Task)
        Task->Cancel();
}

bool UPhotoModule::BuildScreenshotSetting(QString& Format, QString& Filter) const
{
    const int FormatIndex = Index(*I_ResType);
    const int ResolutionIndex = Index(*I_ResolutionType);
    const bool bFormat = FormatIndex >= 0 && FormatIndex < static_cast<int>(std::size(Formats));
    const bool bResolution = ResolutionIndex >= 0 && ResolutionIndex < static_cast<int>(std::size(Resolutions));
    Format = bFormat ? QString(Formats[FormatIndex].Name) : QString();
    Filter = bFormat ? QString(Formats[FormatIndex].Filter) : QString();
    if (!bFormat || !bResolution) {
        Log(ELogLevel::Error, FormatIndex, ResolutionIndex);
        return false;
    }
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    Settings.ImageType = Formats[FormatIndex].Type;
    Settings.QualityType = Resolutions[ResolutionIndex].Name;
    if (ResolutionIndex == 0) {
        Settings.Width = static_cast<int>(I_Resolution->Value.x);
        Settings.Height = static_cast<int>(I_Resolution->Value.y);
    } else {
        Settings.Width = Resolutions[ResolutionIndex].Width;
        Settings.Height = Resolutions[ResolutionIndex].Height;
    }
    Settings.SavePath.clear();
    Settings.bKeepRatio = I_Lock->Value;
    Settings.bAllowRenameSaveFile = false;
    SaveScreenshotUserSettings();
    return true;
}

void UPhotoModule::DoOutput()
{
    if (IsTaskRunning()) {
        Log(ELogLevel::Warning, "a photo job is running");
        return;
    }
    const int ModeIndex = Index(*Mode);
    if (!Task)
        return;
    // A photograph shows the whole home, also one that the switch to 3D has only begun to show.
    if (const UHomeModule* Home = UHomeModule::Get())
        Home->LayerManager->FinishBuilding();
    if (ModeIndex == 1) {
        std::vector<FPanoramaCamera> Cameras;
        // The view id is the camera's place in the list; entries that the script left empty are skipped.
        for (std::size_t Index = 0; Index < CameraList.size(); ++Index)
            if (const std::shared_ptr<UPhotoCameraObject>& Camera = CameraList[Index]; Camera && Camera->bSelected)
                Cameras.push_back({static_cast<int>(Index), Camera->Name, Camera->Target,
                                   FRotator::FromDirection(Camera->LookAtDir)});
        Task->StartPanorama(Cameras, {P_Name->Value, P_Note->Value, Index(*P_ResolutionType), Index(*P_Thread)});
        return;
    }
    if (ModeIndex != 0)
        return;
    std::vector<const UPhotoCameraObject*> Selected;
    for (const std::shared_ptr<UPhotoCameraObject>& Camera : CameraList)
        if (Camera && Camera->bSelected)
            Selected.push_back(Camera.get());
    const QString DefaultPath = GetScreenshotUserSettings().SavePath;
    QString Format;
    QString Filter;
    BuildScreenshotSetting(Format, Filter);

    if (Selected.empty()) {
        const QString Path = WindowsPlatformUnit::Get()->SelectImageSavePath(DefaultPath, Filter);
        if (Path.isEmpty())
            return;
        Task->StartViewScreenshot(Path);
        return;
    }
    const QString Folder = WindowsPlatformUnit::Get()->SelectImageSaveFolder();
    if (Folder.isEmpty())
        return;
    Task->ShotNames.clear();
    Task->ShotTargets.clear();
    Task->ShotRotations.clear();
    Task->ShotFOVs.clear();
    for (const UPhotoCameraObject* Camera : Selected) {
        Task->ShotNames.push_back(Camera->Name);
        Task->ShotTargets.push_back(Camera->Target);
        Task->ShotRotations.push_back(FRotator::FromDirection(Camera->LookAtDir));
        Task->ShotFOVs.push_back(Camera->FOV);
    }
    Task->StartHighScreenshot(Folder, "." + Format.toLower());
}

std::optional<int> UPhotoModule::FindCamera(const UPhotoCameraObject& Camera) const
{
    const auto Found = std::ranges::find(CameraList, &Camera, &std::shared_ptr<UPhotoCameraObject>::get);
    return Found == CameraList.end() ? std::nullopt : std::optional(static_cast<int>(Found - CameraList.begin()));
}

void UPhotoModule::InitPhotoCamera(const std::vector<FPhotoCamera>& List)
{
    CameraList.clear();
    CameraAddCount = 0;
    for (const FPhotoCamera& Record : List) {
        auto Camera = std::make_shared<UPhotoCameraObject>();
        Camera->Name = Record.Name;
        Camera->Target = Record.Target;
        Camera->LookAtDir = Record.LookAtDir;
        Camera->FOV = Record.FOV;
        CameraList.push_back(std::move(Camera));
    }
}

void UPhotoModule::UpdatePhotoCamera(const FPhotoCamera& Record)
{
    if (Record.Index < 0)
        return;
    const auto Index = static_cast<std::size_t>(Record.Index);
    if (Record.bDelete) {
        if (Index < CameraList.size())
            CameraList.erase(CameraList.begin() + Record.Index);
        return;
    }
    if (Index >= CameraList.size())
        CameraList.resize(Index + 1);
    std::shared_ptr<UPhotoCameraObject>& Camera = CameraList[Index];
    if (!Camera)
        Camera = std::make_shared<UPhotoCameraObject>();
    Camera->Name = Record.Name;
    Camera->Target = Record.Target;
    Camera->LookAtDir = Record.LookAtDir;
    Camera->FOV = Record.FOV;
    // The thumbnail shows the old view until the list draws it again.
    Camera->Thumb.reset();
}

void UPhotoModule::UploadPanoramaFileOver(const FPhotoUploadPanoramaList& UploadList)
{
    if (!Task)
        return Log(ELogLevel::Error, UploadList.PanID, UploadList.CutID);
    Task->UploadPanoramaFileOver(UploadList);
}
