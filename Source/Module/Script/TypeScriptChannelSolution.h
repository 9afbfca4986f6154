#pragma once

#include "Module/Photo/PhotoCamera.h"
#include "Module/Photo/PhotoUploadPanoramaList.h"
#include "Module/Script/TypeScriptChannelBase.h"
#include "Module/Script/TypeScriptConfig.h"
#include "Module/Video/VideoPath.h"
#include "ModuleBase/Environment/EnvironmentParamList.h"
#include "ModuleBase/Input/InputTypes.h"

// The solution as a whole: its text, cameras and environment, and what the application says of itself.
class UTypeScriptChannelSolution : public TypeScriptChannel<UTypeScriptChannelSolution> {
public:
    static void Describe(ScriptApi& Api);

    ScriptDelegate<void(int InGetType, QString& OutVersion)> OnGetVersion;
    ScriptDelegate<void(QString& OutTheme)> OnGetTheme;
    ScriptDelegate<void(QString& OutDisplay)> OnGetAppDisplay;
    // An empty text starts a new solution. Fails, with nothing built, for a damaged text or one of a newer version.
    ScriptDelegate<void(const QString& InData)> OnInitSolution;
    // Why the packed text would be refused, in the designer's words, or nothing when it opens. Changes nothing.
    ScriptDelegate<void(const QString& InData, QString& OutReason)> OnCheckSolution;
    ScriptDelegate<void(QString& OutData)> OnSerializeSolution;
    // The most that a solution may hold of what is named as the document's bounds name it ("elements", "cameras"...),
    // or 0 for a name that they do not know.
    ScriptDelegate<void(const QString& InWhat, int& OutMost)> OnGetMost;
    ScriptDelegate<void(const FPhotoCamera& InCamera)> OnUpdateCamera;
    ScriptDelegate<void(const FPhotoUploadPanoramaList& InList)> OnUploadPanoramaFile;
    ScriptDelegate<void(const FEnvironmentSolutionParamList& InParamList)> OnSaveEnvironment;
    // The film's path has changed: its keys or their timing.
    ScriptDelegate<void(const FVideoPath& InPath)> OnUpdateVideo;
    ScriptDelegate<void(const QString& InStr)> OnTestAction;

private:
    friend class TypeScriptHelper;
    friend class UTypeScriptChannelSolutionHelper;

    // Times are seconds; a depth above 0 draws over the scene.
    void DrawLine(const FVector& InP1, const FVector& InP2, const FLinearColor& InColor, float InTime, float InSize,
                  std::uint8_t InDepth);
    void DrawPoint(const FVector& InP, const FLinearColor& InColor, float InTime, float InSize, std::uint8_t InDepth);
    void DrawText(const FVector& InP, const FLinearColor& InColor, float InTime, const QString& Text);

    FPhotoCamera GetCharacterCamera() const;
    void InitCharacterCamera(const FPhotoCamera& InCamera);
    // The saved views of the solution that the script has read, and its answer to each OnUpdateCamera.
    void InitPhotoCamera(const std::vector<FPhotoCamera>& InList);
    void UpdatePhotoCamera(const FPhotoCamera& InCamera);
    // The end of an upload that OnUploadPanoramaFile asked for, with bUploadRes and UploadMessage set.
    void UploadPanoramaFileOver(const FPhotoUploadPanoramaList& InUploadList);
    // The sky, sun and exposure of the solution that the script has read.
    void InitEnvironment(const FEnvironmentSolutionParamList& InParamList);
    // The film's path of the solution that the script has read.
    void InitVideo(const FVideoPath& InPath);
    float GetViewportScale() const;
    FVector2D GetViewportSize() const;
    EInputWorkType GetWorkType() const;

    FTypeScriptConfig RunConfig;
    ScriptDelegate<void(float InTime)> OnStatZurUzeEvent;
};

class UTypeScriptChannelSolutionHelper {
public:
    // Hands a frame time, in seconds, to the script's statistics.
    static void StatZurUZE(float Timer);
};
