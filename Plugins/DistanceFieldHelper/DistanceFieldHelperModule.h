#pragma once

#include "Platform/Core/Modules.h"

#include <memory>

class UStaticMesh;

// Gives the meshes made while the application runs a distance field and cards, built in the background and kept
// on the mesh's level of detail 0. The module "DistanceFieldHelper".
class FDistanceFieldHelperModule : public Modules::IModule {
public:
    // Creates the two build queues and starts applying their results every frame. On the game thread.
    static void StartupModule();
    // Cancels every outstanding build and waits only for work that is running, which stops within milliseconds.
    static void ShutdownModule();

    static bool IsInGameThread();
};

// Game thread. Cancels the mesh's earlier builds and queues a distance field and, after it, cards. Meshes whose box
// has a diagonal under 10 units get neither.
void BuildMeshDistanceField(const std::shared_ptr<UStaticMesh>& Mesh);

// True from the first queueing of a mesh until its cards are applied or dropped.
bool IsDistanceFieldBuilding();

// While a load waits for the builds they may use more of the processor; otherwise they leave most of it to the
// viewport.
void SetDistanceFieldBuildsWaitedFor(bool bWaitedFor);

// Game thread: builds and applies the mesh's field and cards, or everything outstanding, before it returns.
void FinishDistanceFieldBuilds(const UStaticMesh& Mesh);
void FinishAllDistanceFieldBuilds();
