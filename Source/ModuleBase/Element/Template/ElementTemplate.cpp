#include "ModuleBase/Element/Template/ElementTemplate.h"

#include "ModuleBase/Element/Template/ElementMeshComponent.h"

std::vector<std::pair<IElementMaterial*, int>> IElementTemplate::GetMaterialPartCounts() const
{
    std::vector<std::pair<IElementMaterial*, int>> Counts;
    for (UElementMeshComponent* Child : MeshComponentList)
        if (!Child->GetSavedMaterialIDs().empty())
            Counts.emplace_back(Child, Child->GetSavedMaterialIDs().size());
    return Counts;
}

std::vector<int> IElementTemplate::GetTemplateMaterialIDs() const
{
    return GetTemplateFaceMaterialIDs(nullptr, 0, 0);
}

void IElementTemplate::SetTemplateMaterialIDs(const std::vector<int>& IDs)
{
    auto Next = IDs.begin();
    for (const auto& [Child, Count] : GetMaterialPartCounts()) {
        if (Next == IDs.end())
            return;
        const auto End = std::ranges::next(Next, Count, IDs.end());
        Child->SetMaterialIDs({Next, End}, false);
        Next = End;
    }
}

std::vector<int> IElementTemplate::GetTemplateFaceMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex,
                                                              int MaterialID) const
{
    std::vector<int> IDs;
    for (const UElementMeshComponent* Child : MeshComponentList) {
        std::ranges::copy(Child == HitComponent ? Child->GetPickMaterialIDs(Child, FaceIndex, MaterialID)
                                                : Child->GetSavedMaterialIDs(),
                          std::back_inserter(IDs));
    }
    return IDs;
}
