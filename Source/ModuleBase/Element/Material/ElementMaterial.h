#pragma once

#include "ModuleBase/Element/Material/ElementMaterialSlot.h"
#include "Platform/Scene/StaticMesh.h"

#include <map>
#include <set>

class UMeshComponent;
class UPrimitiveComponent;
class UResourceLoadBase;
struct FResourceGeometry;

// Something that can be painted: each slot of its mesh shows the material that an id names. A slot keeps what it shows
// until the new material has loaded, and of several assignments the last one wins.
class IElementMaterial {
public:
    virtual ~IElementMaterial() = default;

    // A temporary list is a preview: it is shown, but not saved.
    void SetMaterialIDs(std::vector<int> IDs, bool bTemporary);
    // Ends a preview.
    virtual void RestoreMaterialIDs() { SetMaterialIDs(SavedMaterialIDs, false); }
    // For a stored list: it is committed at once, or as soon as the mesh is there.
    void SetStoredMaterialIDs(std::vector<int> IDs);

    // The saved list with the slot of that face painted; empty when the component is another's. With bFromCurrent a
    // preview that shows this material there already is the answer.
    virtual std::vector<int> GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex, int MaterialID,
                                                bool bFromCurrent = false) const = 0;

    // One id for each slot, as committed and as shown now.
    const std::vector<int>& GetSavedMaterialIDs() const { return SavedMaterialIDs; }
    const std::vector<int>& GetMaterialIDs() const { return MaterialIDs; }

    // Null until the element has been initialised.
    virtual UMeshComponent* GetPaintedMesh() const = 0;

    // Made with the element; its owner is set by the element.
    const std::shared_ptr<UElementMaterialSlot> MaterialSlot = std::make_shared<UElementMaterialSlot>();

protected:
    // For a mesh that brings its own materials. The overrides go from slot to material id.
    void InitMaterial(int ID, const std::map<int, int>& Overrides = {});
    // For a generated mesh.
    void InitMaterialIDs(int ID, std::vector<int> IDs);
    // The geometry's ids, filled up to one for each of its groups.
    std::vector<int> ConvertForGeometry(const FResourceGeometry& Geometry) const;
    // Nothing for a face that the mesh does not have.
    std::optional<int> FindSlotOfFace(int FaceIndex) const;

    // Null goes back to the mesh's own material.
    virtual void SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material);

    // Names the element in the log.
    int ElementTSID = -1;

private:
    void ApplyMaterialIDDiff(const std::vector<int>& New, const std::vector<int>& Old);
    void DownAndLoadMaterial(int Slot, int MaterialID);
    void BaseMaterialOnLoaded(int Slot, int MaterialID, UResourceLoadBase& Request);
    void DressAndApply(int Slot, int MaterialID, const std::shared_ptr<UMaterialInstanceDynamic>& LoadMaterial,
                       const QString& Type);
    void ApplySlotMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material, const QString& Type = {});
    bool IsStillWanted(int Slot, int MaterialID) const;

    std::vector<int> SavedMaterialIDs;
    std::vector<int> MaterialIDs;
    // The stored list that waits for the mesh.
    std::vector<int> WaitingMaterialIDs;
    // While a slot shows glass the mesh casts no shadow.
    std::set<int> GlassSlotList;
};
