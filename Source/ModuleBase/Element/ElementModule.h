#pragma once

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementSignIconSetting.h"
#include "ModuleBase/Element/Material/ElementMaterialObject.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Strings.h"

#include <map>

class NetResponse;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UStaticMesh;

enum class EElementDisplayFlag {
    // The signs of the lights are neither seen nor picked.
    HelperHidden = 1,
    SelectHighlightOff = 2,
};

// The heights, in cm, between which elements are shown. Two zeros show all.
struct FLayerRange {
    float Low = 0;
    float High = 0;

    bool IsActive() const { return std::abs(Low) > 0 || std::abs(High) > 0; }
    bool Excludes(double Height) const { return Height < Low || Height > High; }
};

// Makes the elements, and owns what they share: meshes, the solution's materials and the display switches.
class UElementModule : public ManagerComponent<UElementModule> {
public:
    UElementModule();

    // Null when the element cannot be made. The caller registers it with the outline.
    AElementActor* NewElement(EElementActorType Type, const FElementInitData& Init);
    // From the texts of GetElementData.
    AElementActor* NewElementByData(EElementActorType Type, const std::vector<QString>& Texts);
    // An element has just moved, turned or scaled; during a drag this comes for every step.
    void BroadcastTransformChange() { OnTransformChange.Broadcast(true); }
    // Elements have come to rest: a move, turn or scale was recorded for undo, or was undone or redone.
    void BroadcastTransformSettled() { OnTransformChange.Broadcast(false); }

    // Each gives the completion of its request, which the caller binds at once; null, with the reason logged, when
    // there is no way to the server.
    static Delegate<void(NetResponse&)>* RequestTemplateDetail(const QString& ModuleID);
    static Delegate<void(NetResponse&)>* RequestTopLineDetail(const QString& TopLineID);

    void SetDisplayFlag(EElementDisplayFlag Flag, bool bOn);
    void SwitchDisplayFlag(EElementDisplayFlag Flag) { SetDisplayFlag(Flag, !HasDisplayFlag(Flag)); }
    bool HasDisplayFlag(EElementDisplayFlag Flag) const { return (DisplayFlags & static_cast<int>(Flag)) != 0; }
    // Gives the new mask of hidden kinds.
    int SwitchTypeHidden(EElementActorType Type);
    bool IsTypeHidden(EElementActorType Type) const { return (HiddenTypeMask & static_cast<int>(Type)) != 0; }
    void SetLayerRange(float Low, float High);
    const FLayerRange& GetLayerRange() const { return LayerRange; }

    // Makes exactly these elements see-through.
    void SetThrough(const std::vector<AElementActor*>& Actors);
    void ClearThrough() { SetThrough({}); }
    // The listed elements that the eye sees through, which the pointer passes; a listed wall that keeps its look
    // takes the pointer.
    std::vector<const AActor*> GetThroughActors() const;

    // Null for an unknown id. A deleted material is still found.
    const FElementMaterialInfo* FindMaterial(int MaterialID) const;
    // Those that are not deleted.
    std::vector<std::shared_ptr<UElementMaterialObject>> GetMaterialList() const;
    // Finds a library material in the solution, or else fetches it and has the script add it. The caller binds the
    // result at once; it runs in a later frame with the material's id, or with -1.
    Delegate<void(int)>& GetMaterialByRef(const QString& Ref, const QString& Name);
    // Brings a deleted material back under another id.
    void ChangeMaterialID(int NewID, int OldID);

    // Null when there is no sign for that kind of light.
    const FElementSignIconSetting* FindLightSign(EElementLightType Type) const;

    // True for each step of a change of an element's transform, false once the change has come to rest.
    MulticastDelegate<bool> OnTransformChange;
    Delegate<void()> OnMaterialListChange;
    // A value typed for an element that it could not take as it stood, with what it took instead, in a sentence.
    MulticastDelegate<const QString&> OnValueKept;

    // The script answers these three.
    Delegate<void(const QString& Name, const QString& Ref, const QString& Data, int& OutID)> NewLibraryMaterialRequest;
    Delegate<void(const QString& Data, int& OutID, FResourceTemplate& OutTemplate)> NewTemplateRequest;
    Delegate<void(int MaterialID, const std::shared_ptr<UMaterialInstanceDynamic>& Material,
                  FElementMaterialTexture& OutTexture, int& OutRes)>
        MaterialParamRequest;

    OrderedMap<int, std::shared_ptr<UElementMaterialObject>> MaterialMap;

    std::vector<FElementSignIconSetting> AssistSignData;
    std::map<EElementSketchType, std::shared_ptr<UStaticMesh>> SketchMeshMap;
    std::shared_ptr<UMaterialInterface> ThroughMaterial;
    // What a wall or floor without a material shows.
    std::shared_ptr<UMaterialInterface> HomeDefaultMaterial;
    std::shared_ptr<UMaterialInterface> UnlitMaterial;
    // The parent of the materials of imported models.
    std::shared_ptr<UMaterialInterface> ImportMaterial;

private:
    AElementActor* Spawn(EElementActorType Type, const std::function<bool(AElementActor&)>& Initialise);
    std::vector<AElementActor*> GetRegisteredElements() const;

    int HiddenTypeMask = 0;
    int DisplayFlags = 0;
    FLayerRange LayerRange;
    std::vector<WeakObject<AElementActor>> ThroughActorList;
};
