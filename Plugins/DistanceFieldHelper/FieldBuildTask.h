#pragma once

#include "Platform/MeshUtilities/MeshBuildInput.h"

#include <atomic>
#include <memory>

// One request for a mesh's lighting data. It owns a copy of the geometry and looks at its mesh weakly, so it is
// dropped when the mesh goes away.
struct FFieldBuildTask {
    enum class EState { Queued, Running, Finished, Withdrawn };

    std::vector<FDistanceFieldMaterialData> MaterialData;
    std::shared_ptr<const FMeshBuildGeometry> Geometry;
    std::weak_ptr<UStaticMesh> TargetMesh;
    // The mesh's address, only to find its tasks; never followed.
    const UStaticMesh* MeshKey = nullptr;
    bool bGenerateDistanceFieldAsIfTwoSided = false;

    FBuildCancel Cancel{false};
    std::atomic<EState> State{EState::Queued};

    bool IsForMesh(const UStaticMesh* Mesh) const { return MeshKey == Mesh; }
    bool IsMeshGone() const { return TargetMesh.expired(); }

    // For the worker: false when the task was withdrawn before it began.
    bool TryStart()
    {
        EState Expected = EState::Queued;
        return State.compare_exchange_strong(Expected, EState::Running);
    }
    void Finish()
    {
        State = EState::Finished;
        State.notify_all();
    }
    // Stops the work soon and returns once it can no longer touch anything but the task itself.
    void CancelAndWait()
    {
        Cancel = true;
        EState Expected = EState::Queued;
        if (State.compare_exchange_strong(Expected, EState::Withdrawn))
            return;
        for (EState Now = State.load(); Now == EState::Running; Now = State.load())
            State.wait(Now);
    }
};

struct FDistanceFieldBuildTask : FFieldBuildTask {
    float DistanceFieldResolutionScale = 2.0f;
    std::shared_ptr<FDistanceFieldVolumeData> VolumeData;
};

struct FMeshCardBuildTask : FFieldBuildTask {
    bool bBuilt = false;
    int MaxLumenMeshCards = 12;
    // The bounds of the distance field that the cards follow; not valid when the mesh had none.
    FBox DistanceFieldBounds;
    std::shared_ptr<FCardRepresentationData> CardData;
};
