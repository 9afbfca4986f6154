#include "Module/Script/ScriptClasses.h"

#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Geometry/TestMgr.h"
#include "Module/Home/WallMeshGenerator.h"
#include "Module/Script/ScriptFormPost.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Script/TypeScriptExtensionMethods.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Setting/PixelStreamingWarap.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/Scene/TextureRenderTarget2D.h"
#include "Platform/Script/ScriptApi.h"
#include "Platform/World/Engine.h"
#include "Platform/World/EnvironmentActors.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/EquirectangularToPersperctive.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/OpenSysDialogMethods.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaExecutor.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotHelper.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"
#include "Plugins/WebSocketServer/WebScoketServer.h"

namespace {

// Paints the element as a saved solution says, once its mesh is there.
void SetSavedMaterialIDs(AElementActor& Element, const std::vector<int>& InList)
{
    if (auto* Template = dynamic_cast<AElementActorTemplate*>(&Element))
        Template->SetTemplateMaterialIDs(InList);
    else if (auto* Painted = dynamic_cast<IElementMaterial*>(&Element))
        Painted->SetStoredMaterialIDs(InList);
}

// Where its parts stand tells the script where to build them again.
std::vector<UElementMeshComponent*> GetMeshComponentList(AElementActorTemplate& Template)
{
    return Template.MeshComponentList;
}

// The path of a moulding, in its own space: the script reshapes it when its handles are dragged.
std::vector<FResourceCurve> GetLineCurves(AElementActorLine& Line)
{
    return Line.GetCurves();
}

void SetLineCurves(AElementActorLine& Line, const std::vector<FResourceCurve>& InList)
{
    Line.SetCurves(InList);
}

QString GetOutlineData(AElementActorLine& Line)
{
    return Line.GetOutlineData();
}

void DescribeElements(ScriptApi& Api)
{
    Api.Class<AElementActor>()
        .Function("GetActorType", &AElementActor::GetActorType)
        .Function("GetTSID", &AElementActor::GetTSID)
        .Function("SetTSID", &AElementActor::SetTSID, "InID")
        .Function("GetActorMatrix", &AElementActor::GetActorMatrix)
        .Function("GetActorOrigMatrix", &AElementActor::GetActorOrigMatrix)
        .Function("GetElementData", &AElementActor::GetElementData)
        .Function("GetElementDataForTS", &AElementActor::GetElementDataForTS)
        .Function("SetSavedMaterialIDs", &SetSavedMaterialIDs, "InList");
    Api.Class<AElementActorLight, AElementActor>()
        .Function("GetLightParam", &AElementActorLight::GetLightParam, "OutParam")
        .Property("LightType", &AElementActorLight::LightType);
    Api.Class<AElementActorLine, AElementActor>()
        .Function("GetLineCurves", &GetLineCurves)
        .Function("SetLineCurves", &SetLineCurves, "InList")
        .Function("GetOutlineData", &GetOutlineData);
    Api.Class<AElementActorTemplate, AElementActor>()
        .Function("GetTemplateParamList", &AElementActorTemplate::GetTemplateParamList)
        .Function("UpdateTemplateProperty", &AElementActorTemplate::UpdateTemplateProperty, "InTemplate")
        .Function("GetMeshComponentList", &GetMeshComponentList);
    Api.Class<UElementMeshComponent>()
        .Function("GetMatrix", &UElementMeshComponent::GetMatrix)
        .Function("GetTSID", &UElementMeshComponent::GetTSID);
}

void DescribeOutline(ScriptApi& Api)
{
    Api.Class<UOutlineObject>()
        .Function("GetID", &UOutlineObject::GetID)
        .Function("GetOwnID", &UOutlineObject::GetOwnID)
        .Function("GetOwnFolder", &UOutlineObject::GetOwnFolder)
        .Function("GetText", &UOutlineObject::GetText)
        .Function("IsFolder", &UOutlineObject::IsFolder)
        .Function("IsHide", &UOutlineObject::IsHide)
        .Function("IsFreeze", &UOutlineObject::IsFreeze)
        .Function("GetFolder", &UOutlineObject::GetFolder)
        .Function("GetElement", &UOutlineObject::GetElement);
    Api.Class<UOutlineFolder, UOutlineObject>().Function("IsFold", &UOutlineFolder::IsFold);
    Api.Class<UOutlineElement, UOutlineObject>().Function("GetActor", &UOutlineElement::GetActor);
}

void DescribeMaterials(ScriptApi& Api)
{
    using Instance = UMaterialInstanceDynamic;
    Api.Class<Instance>()
        .Function("SetScalarParameterValue", &Instance::SetScalarParameterValue, "Name", "Value")
        .Function("SetVectorParameterValue", &Instance::SetVectorParameterValue, "Name", "Value");
}

// The script passes sizes in whole pixels as vectors.
FIntPoint ToIntPoint(const FVector2D& Size)
{
    return {static_cast<int>(Size.x), static_cast<int>(Size.y)};
}

UWorld* RunningWorld()
{
    return Engine::Get() ? Engine::Get()->GetWorld() : nullptr;
}

// Pictures of the running level, off screen, and the pictures that they hand out.
void DescribeCaptureTargets(ScriptApi& Api)
{
    Api.Class<UTexture2D>().Function("GetSizeX", &UTexture2D::GetSizeX).Function("GetSizeY", &UTexture2D::GetSizeY);
    Api.Class<UTextureRenderTarget2D>()
        .Function("GetSizeX", &UTextureRenderTarget2D::GetSizeX)
        .Function("GetSizeY", &UTextureRenderTarget2D::GetSizeY);

    using Target = UCaptureRenderTarget;
    Api.Class<Target>()
        .Constructible()
        // The look of the post-process volume is that of the whole scene, which every capture takes in.
        .Function(
            "Initilize",
            +[](Target& Self, const FVector2D& Size, const FVector& Location, const FRotator& Rotator, float FOV,
                float ScenePercentage, bool bInTile, bool bInAsync, APostProcessVolume* /*PP*/) {
                Self.Initilize(ToIntPoint(Size), Location, Rotator, FOV, ScenePercentage, bInTile, bInAsync);
            },
            "Size", "Location", "Rotator", "FOV", "ScenePercentage", "bInTile", "bInAsync", "PP")
        .Function("IsInitilized", &Target::IsInitilized)
        .Function("Capture", &Target::Capture, "PreCaptureFrameNum")
        .Function("CaptureFromLocationAndRotation", &Target::CaptureFromLocationAndRotation, "Location", "Rotator",
                  "PreCaptureFrameNum")
        .Function("GetRTT2D", &Target::GetRTT2D)
        .Function(
            "ResizeRenderTarget",
            +[](Target& Self, const FVector2D& Size) { Self.ResizeRenderTarget(ToIntPoint(Size)); }, "Size")
        .Function("SaveToDisk", &Target::SaveToDisk, "path", "CubeFace", "ImageFormat", "Quility")
        .Function("SaveToDiskAsync", &Target::SaveToDiskAsync, "path", "CubeFace", "ImageFormat", "Quility")
        .Function("SetScreenPercentage", &Target::SetScreenPercentage, "screenPercentage")
        .Function("SetWorldPause", &Target::SetWorldPause, "NewPause")
        .Event("OnSaveToDiskFinished_BP", &Target::OnSaveToDiskFinished_BP, "SavePath");

    Api.Class<UCubeMapGenerator>()
        .Constructible()
        .Function("Initilize", &UCubeMapGenerator::Initilize, "_Location", "_Rotator", "faceSize", "fov", "bImmdeiaCut",
                  "ParallelNum", "_id", "warmupFPS")
        .Function("CaptureCut", &UCubeMapGenerator::CaptureCut, "_Location", "_Rotator", "_id");

    Api.Library<UEquirectangularToPersperctive>().Static(
        "SphereToPerspective",
        static_cast<void (*)(int, int, float, float, float)>(&UEquirectangularToPersperctive::SphereToPerspective),
        "height", "width", "theta", "phi", "fov");
    Api.Library<UOpenSysDialogMethods>().Static("OpenSystemFileDialog", &UOpenSysDialogMethods::OpenSystemFileDialog,
                                                "OutFilePath", "Title", "DefaultPath", "Type", "Filter");
}

// The panorama executor: cuts of the running level, captured by id, and their gallery.
void DescribePanoramas(ScriptApi& Api)
{
    using Executor = UPanoramaExecutor;
    Api.Class<Executor>()
        .Constructible()
        .Function("AddCut", &Executor::AddCut, "id", "name", "location", "rotation")
        .Function("AddTipPoint", &Executor::AddTipPoint, "cutId", "tipPoint")
        .Function("UpdateCut", &Executor::UpdateCut, "cut")
        .Function("UpdateTipPoint", &Executor::UpdateTipPoint, "cutId", "tipPoint")
        .Function("UpdateGallery", &Executor::UpdateGallery, "gallery")
        .Function("RemoveCut", &Executor::RemoveCut, "cut")
        .Function("RemoveCutByID", &Executor::RemoveCutByID, "id")
        .Function("RemoveTipPoint", &Executor::RemoveTipPoint, "cutId", "id")
        .Function("Clear", &Executor::Clear)
        .Function("Start", &Executor::Start)
        .Function("CaptureCut", &Executor::CaptureCut, "id")
        .Function("CaptureCuts", &Executor::CaptureCuts, "arr_id")
        .Function("HasExecutingTask", &Executor::HasExecutingTask)
        .Function("ReleasePanorama", &Executor::ReleasePanorama)
        .Function("Convert2JsonFilePath", &Executor::Convert2JsonFilePath)
        .Function("GetPanoramaCubemapFaceSize", &Executor::GetPanoramaCubemapFaceSize)
        .Function("SetPanoramaCubemapFaceSize", &Executor::SetPanoramaCubemapFaceSize, "faceSize")
        .Function("SetPanoramaParallelNumber", &Executor::SetPanoramaParallelNumber, "ParallelNumber")
        .Function("SetPanoramaWarmupFPS", &Executor::SetPanoramaWarmupFPS, "WarmupFPS")
        .Function("Test1", &Executor::Test1)
        .Property("mPanoramaGallery", &Executor::mPanoramaGallery)
        .Event("OnPanoramaCutFinishlly", &Executor::OnPanoramaCutFinishlly, "PanId", "CutInfo")
        .Event("OnPanoramaCutProgressing", &Executor::OnPanoramaCutProgressing, "CutInfo", "Info", "Progress");
}

// The video recorder and the camera path it films along.
void DescribeVideo(ScriptApi& Api)
{
    using Recorder = UVideoCaptureRecord;
    Api.Class<Recorder>()
        .Constructible()
        .Function("Start", &Recorder::Start, "opt")
        .Function("Pause", &Recorder::Pause, "bPause")
        .Function("Stop", &Recorder::Stop)
        .Function("Save", &Recorder::Save, "MaxDurationSecs")
        .Function("GetVideoCapture", &Recorder::GetVideoCapture)
        .Event("OnVideoStarting", &Recorder::OnVideoStarting)
        .Event("OnVideoFinished", &Recorder::OnVideoFinished);
    Api.Class<UVideoCapture>()
        .Function("SetTrackPawn", &UVideoCapture::SetTrackPawn, "InbTrackPawn")
        .Function("TestPreView", &UVideoCapture::TestPreView)
        .Function("UpdateKFrames", &UVideoCapture::UpdateKFrames, "KFrames")
        .Function("UpdateNewEye", &UVideoCapture::UpdateNewEye, "location", "rotator")
        .Property("bTrackPawn", &UVideoCapture::bTrackPawn)
        .Property("mEyeLocation", &UVideoCapture::mEyeLocation)
        .Property("mEyeRotation", &UVideoCapture::mEyeRotation);
}

// Photographs of the running level.
void DescribeScreenshots(ScriptApi& Api)
{
    using Shots = UScreenshotHelper;
    Api.Class<Shots>()
        .Constructible()
        .Function(
            "Init", +[](Shots& Self) { return Self.Init(RunningWorld()); })
        .Function("Screenshot", &Shots::Screenshot, "InSaveType", "InLocation", "InRotate", "InPercentage", "InFOV",
                  "InSize", "InWaitTick")
        .Property("PreviousOpenDirectory", &Shots::PreviousOpenDirectory)
        .Event("OnScreenshotCallback", &Shots::OnScreenshotCallback, "InTask", "IsStart");
}

// The settings of videos and photographs, and the one-call captures.
void DescribeCaptureSettings(ScriptApi& Api)
{
    Api.Class<UMediaUserSettings>()
        .Function(
            "GetSize",
            +[](UMediaUserSettings& Self) {
                const FIntPoint Size = Self.GetSize();
                return FVector2D(Size.x, Size.y);
            })
        .Function("SetFrameRate", &UMediaUserSettings::SetFrameRate, "_frameRate")
        .Function("SetQualityType", &UMediaUserSettings::SetQualityType, "_qualityType")
        .Function("UpdateBitRate", &UMediaUserSettings::UpdateBitRate);
    Api.Class<UScreenshotUserSettings>()
        .Function("GetImageType", &UScreenshotUserSettings::GetImageType)
        .Function("SetImageType", &UScreenshotUserSettings::SetImageType, "InImageType")
        .Function("SetQualityType", &UScreenshotUserSettings::SetQualityType, "InQualityType")
        .Event("OnHasScreenshotCompleted", &UScreenshotUserSettings::OnHasScreenshotCompleted, "SavePath");
    // The one settings object of each kind, shared with native code.
    Api.Library<UCaptureExtensionMethods>()
        .Static(
            "GetMediaUserSettings", +[] { return &GetMediaUserSettings(); })
        .Static(
            "SaveMediaUserSettings", +[] { return SaveMediaUserSettings(); })
        .Static(
            "GetScreenshotUserSettings", +[] { return &GetScreenshotUserSettings(); })
        .Static(
            "SaveScreenshotUserSettings", +[] { return SaveScreenshotUserSettings(); })
        // Without a world, of the running one.
        .Static(
            "HighScreenShot",
            +[](UWorld* InWorld, EImageFormatEx InSaveType) {
                UCaptureExtensionMethods::HighScreenShot(InWorld ? InWorld : RunningWorld(), InSaveType);
            },
            "InWorld", "InSaveType")
        .Static(
            "ScreenShot_HighRes", +[] { UCaptureExtensionMethods::ScreenShot_HighRes(RunningWorld()); })
        .Static("CaptureCameraFrame", &UCaptureExtensionMethods::CaptureCameraFrame, "WorldContextObject")
        .Static("CubeMap2Per", &UCaptureExtensionMethods::CubeMap2Per);
}

// Panoramas, videos and photographs of the running level, made by name from the script.
void DescribeCapture(ScriptApi& Api)
{
    DescribeCaptureTargets(Api);
    DescribePanoramas(Api);
    DescribeVideo(Api);
    DescribeScreenshots(Api);
    DescribeCaptureSettings(Api);
}

void DescribeGeometry(ScriptApi& Api)
{
    using Plane = UMathAloLibrary;
    Api.Library<Plane>()
        .Static("GetClockwiseAngleByVector", &Plane::GetClockwiseAngleByVector, "a")
        .Static("GetPolygonAreaBP", &Plane::GetPolygonAreaBP, "Vertices")
        .Static("GetPolygonVisualCenterBP", &Plane::GetPolygonVisualCenterBP, "Vertices", "bDebug")
        .Static("GetVectorBetweenAngle", &Plane::GetVectorBetweenAngle, "a", "b")
        .Static("IsNearestOnSegment2D", &Plane::IsNearestOnSegment2D, "Pt", "P1", "P2", "nearest_point")
        .Static("IsOnSegment2D", &Plane::IsOnSegment2D, "Pt", "P1", "P2")
        .Static("IsOverlap", &Plane::IsOverlap, "a1", "a2", "b1", "b2")
        .Static("MirrorPointAlongLine", &Plane::MirrorPointAlongLine, "point", "center", "normal")
        .Static("Test1", &Plane::Test1);
    Api.Library<UTestBPLibrary>().Static("Test", &UTestBPLibrary::Test);
    Api.Library<UWallMeshGenerator>().Static("GenerateWallPolygonMesh", &UWallMeshGenerator::GenerateWallPolygonMesh,
                                             "Polygon", "OutTri", "bHole");
    Api.Library<UTypeScriptExtensionMethods>()
        .Extension("CreateMatrixWithScale", &UTypeScriptExtensionMethods::CreateMatrixWithScale, "InTransform")
        .Extension("CreateTransform", &UTypeScriptExtensionMethods::CreateTransform, "InMatrix");
}

void DescribeRemoteViewing(ScriptApi& Api)
{
    using Pixel = UPixelStreamingWarap;
    Api.Class<Pixel>()
        .Constructible()
        .Property("SignallingServerIP", &Pixel::SignallingServerIP)
        .Property("StreamerPort", &Pixel::StreamerPort)
        .Property("ViewerPort", &Pixel::ViewerPort)
        .Property("bUseExternalSignallingServer", &Pixel::bUseExternalSignallingServer)
        .Function("StartSignalling", &Pixel::StartSignalling)
        .Function("StartStreaming", &Pixel::StartStreaming)
        .Function("StopSignalling", &Pixel::StopSignalling)
        .Function("StopStreaming", &Pixel::StopStreaming);
}

} // namespace

ScriptClassList ListScriptClasses()
{
    ScriptApi Api;
    UTypeScriptChannelSolution::Describe(Api);
    UTypeScriptChannelElement::Describe(Api);
    UTypeScriptChannelMaterial::Describe(Api);
    UTypeScriptChannelHome::Describe(Api);
    UScriptServices::Describe(Api);
    UScriptFormPost::Describe(Api);
    UWebScoketServer::Describe(Api);
    DescribeElements(Api);
    DescribeOutline(Api);
    DescribeMaterials(Api);
    DescribeGeometry(Api);
    DescribeCapture(Api);
    DescribeRemoteViewing(Api);
    return Api.TakeClasses();
}
