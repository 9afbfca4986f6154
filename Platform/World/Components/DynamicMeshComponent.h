#pragma once

#include "Platform/World/Components/MeshComponent.h"

// Shows triangles of its own, which may be replaced in every frame.
class UDynamicMeshComponent : public UMeshComponent {
public:
    UDynamicMeshComponent() { bMeshChangesOften = true; }

    // The same triangles again change nothing, and so draw nothing anew.
    void SetMeshData(FMeshData Data)
    {
        auto Refilled = std::make_shared<UStaticMesh>(std::move(Data));
        if (!GetMesh() || GetMesh()->GetData() != Refilled->GetData())
            ShowMesh(std::move(Refilled));
    }
};
