#pragma once

#include "Platform/World/Components/MeshComponent.h"

// Shows a mesh that it may share with others.
class UStaticMeshComponent : public UMeshComponent {
public:
    const std::shared_ptr<UStaticMesh>& GetStaticMesh() const { return GetMesh(); }
    void SetStaticMesh(std::shared_ptr<UStaticMesh> NewMesh) { ShowMesh(std::move(NewMesh)); }
};
