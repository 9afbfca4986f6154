#pragma once

#include <vector>

class IElementMaterial;
class UElementMeshComponent;
class UPrimitiveComponent;

// Lets the material tools treat a template as one element: its list of ids is those of its children, end to end.
class IElementTemplate {
public:
    virtual ~IElementTemplate() = default;

    // Each child that has slots, with their number.
    std::vector<std::pair<IElementMaterial*, int>> GetMaterialPartCounts() const;
    std::vector<int> GetTemplateMaterialIDs() const;
    // Commits the list. Children that it does not reach keep their ids.
    void SetTemplateMaterialIDs(const std::vector<int>& IDs);
    // The list with the hit child painted at that face.
    std::vector<int> GetTemplateFaceMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex,
                                                int MaterialID) const;

    // The pieces of geometry, then the models.
    std::vector<UElementMeshComponent*> MeshComponentList;
    // A piece is tagged "ChildHCE": painting then covers the whole template.
    bool bHasHCEChild = false;
};
