#include "Module/Script/TypeScriptChannelSolution.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Video/VideoModule.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Core/Text.h"
#include "Platform/Script/ScriptApi.h"
#include "Platform/World/DebugDraw.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"

namespace {

UWorld* FindWorld()
{
    return Engine::Get() ? Engine::Get()->GetWorld() : nullptr;
}

APlayerController* FindController()
{
    return FindWorld() ? FindWorld()->GetFirstPlayerController() : nullptr;
}

// While it is on, the script hears the length of every frame.
std::optional<DelegateHandle> StatsTicker;

const ConsoleCommand
    StatsCommand("ZurUZE.stats",
                 FText{"StatZurUZEEntityStat", "CommandText_ZurUZEStat", "Visual Debugging ZurUZE Entity."}.ToString(),
                 [](const QStringList&) {
                     if (StatsTicker)
                         return CoreTicker().Remove(*std::exchange(StatsTicker, std::nullopt));
                     StatsTicker = CoreTicker().Add(WeakOwner::None(), [](float Seconds) {
                         UTypeScriptChannelSolutionHelper::StatZurUZE(Seconds);
                     });
                 });

EDepthGroup GroupOf(std::uint8_t Depth)
{
    return Depth == 0 ? EDepthGroup::World : EDepthGroup::Foreground;
}

} // namespace

void UTypeScriptChannelSolution::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelSolution;
    Api.Class<Self>()
        .Property("RunConfig", &Self::RunConfig)
        .Function("DrawLine", &Self::DrawLine, "InP1", "InP2", "InColor", "InTime", "InSize", "InDepth")
        .Function("DrawPoint", &Self::DrawPoint, "InP", "InColor", "InTime", "InSize", "InDepth")
        .Function("DrawSignLine", &Self::DrawLine, "InP1", "InP2", "InColor", "InTime", "InSize", "InDepth")
        .Function("DrawText", &Self::DrawText, "InP", "InColor", "InTime", "str")
        .Function("GetCharacterCamera", &Self::GetCharacterCamera)
        .Function("GetViewportScale", &Self::GetViewportScale)
        .Function("GetViewportSize", &Self::GetViewportSize)
        .Function("GetWorkType", &Self::GetWorkType)
        .Function("InitCharacterCamera", &Self::InitCharacterCamera, "InCamera")
        .Function("InitEnvironment", &Self::InitEnvironment, "InParamList")
        .Function("InitPhotoCamera", &Self::InitPhotoCamera, "InList")
        .Function("InitVideo", &Self::InitVideo, "InPath")
        .Function("UpdatePhotoCamera", &Self::UpdatePhotoCamera, "InCamera")
        .Function("UploadPanoramaFileOver", &Self::UploadPanoramaFileOver, "InUploadList")
        .Delegate("OnGetVersion", &Self::OnGetVersion, "InGetType", "OutVersion")
        .Delegate("OnGetTheme", &Self::OnGetTheme, "OutTheme")
        .Delegate("OnGetAppDisplay", &Self::OnGetAppDisplay, "OutDisplay")
        .Delegate("OnInitSolution", &Self::OnInitSolution, "InData")
        .Delegate("OnCheckSolution", &Self::OnCheckSolution, "InData", "OutReason")
        .Delegate("OnSerializeSolution", &Self::OnSerializeSolution, "OutData")
        .Delegate("OnGetMost", &Self::OnGetMost, "InWhat", "OutMost")
        .Delegate("OnUpdateCamera", &Self::OnUpdateCamera, "InCamera")
        .Delegate("OnUploadPanoramaFile", &Self::OnUploadPanoramaFile, "InList")
        .Delegate("OnSaveEnvironment", &Self::OnSaveEnvironment, "InParamList")
        .Delegate("OnUpdateVideo", &Self::OnUpdateVideo, "InPath")
        .Delegate("OnTestAction", &Self::OnTestAction, "InStr")
        .Delegate("OnStatZurUzeEvent", &Self::OnStatZurUzeEvent, "InTime");

    Api.Library<UTypeScriptChannelSolutionHelper>().Static("StatZurUZE", &UTypeScriptChannelSolutionHelper::StatZurUZE,
                                                           "Timer");
}

void UTypeScriptChannelSolution::DrawLine(const FVector& InP1, const FVector& InP2, const FLinearColor& InColor,
                                          float InTime, float InSize, std::uint8_t InDepth)
{
    if (UWorld* World = FindWorld())
        World->GetDebugDraw().DrawLine(InP1, InP2, InColor, InTime, GroupOf(InDepth), InSize);
}

void UTypeScriptChannelSolution::DrawPoint(const FVector& InP, const FLinearColor& InColor, float InTime, float InSize,
                                           std::uint8_t InDepth)
{
    if (UWorld* World = FindWorld())
        World->GetDebugDraw().DrawPoint(InP, InSize, InColor, InTime, GroupOf(InDepth));
}

void UTypeScriptChannelSolution::DrawText(const FVector& InP, const FLinearColor& InColor, float InTime,
                                          const QString& Text)
{
    if (UWorld* World = FindWorld())
        World->GetDebugDraw().DrawString(InP, Text, InColor, InTime);
}

FPhotoCamera UTypeScriptChannelSolution::GetCharacterCamera() const
{
    FPhotoCamera Camera;
    // The view that the camera shows, which the solution opens on again.
    if (const AMainCharacter* Character = AMainCharacter::Get()) {
        const FSceneView Seen = Character->GetCameraView();
        Camera.Target = Seen.Location;
        Camera.LookAtDir = Seen.Rotation.GetForwardVector();
        Camera.FOV = static_cast<float>(Character->GetFieldOfView());
    }
    return Camera;
}

void UTypeScriptChannelSolution::InitCharacterCamera(const FPhotoCamera& InCamera)
{
    if (AMainCharacter* Character = AMainCharacter::Get())
        Character->InitSceneCamera(InCamera.Target, InCamera.LookAtDir, InCamera.FOV);
}

void UTypeScriptChannelSolution::InitPhotoCamera(const std::vector<FPhotoCamera>& InList)
{
    if (UPhotoModule* Photo = UPhotoModule::Get())
        Photo->InitPhotoCamera(InList);
    else
        Log(ELogLevel::Error, "no photo module");
}

void UTypeScriptChannelSolution::UpdatePhotoCamera(const FPhotoCamera& InCamera)
{
    if (UPhotoModule* Photo = UPhotoModule::Get())
        Photo->UpdatePhotoCamera(InCamera);
    else
        Log(ELogLevel::Error, "no photo module");
}

void UTypeScriptChannelSolution::UploadPanoramaFileOver(const FPhotoUploadPanoramaList& InUploadList)
{
    if (UPhotoModule* Photo = UPhotoModule::Get())
        Photo->UploadPanoramaFileOver(InUploadList);
    else
        Log(ELogLevel::Error, "no photo module");
}

void UTypeScriptChannelSolution::InitEnvironment(const FEnvironmentSolutionParamList& InParamList)
{
    if (UEnvironmentModule* Environment = UEnvironmentModule::Get())
        Environment->SetSolutionParam(InParamList);
    else
        Log(ELogLevel::Error, "no environment module");
}

void UTypeScriptChannelSolution::InitVideo(const FVideoPath& InPath)
{
    if (UVideoModule* Video = UVideoModule::Get())
        Video->InitPath(InPath);
    else
        Log(ELogLevel::Error);
}

float UTypeScriptChannelSolution::GetViewportScale() const
{
    return FindController() ? static_cast<float>(FindController()->GetViewAspectRatio()) : 1;
}

FVector2D UTypeScriptChannelSolution::GetViewportSize() const
{
    return FindController() ? FVector2D(FindController()->GetViewportSize()) : FVector2D(0);
}

EInputWorkType UTypeScriptChannelSolution::GetWorkType() const
{
    return UInputModule::Get() ? UInputModule::Get()->GetNowWorkType() : EInputWorkType::Global;
}

void UTypeScriptChannelSolutionHelper::StatZurUZE(float Timer)
{
    if (const UTypeScriptChannelSolution* Channel = UTypeScriptChannelSolution::Get())
        Channel->OnStatZurUzeEvent.ExecuteIfBound(Timer);
}
