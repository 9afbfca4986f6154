#pragma once

#include "Platform/Scene/BasicShapes.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/World.h"

// A new actor that consists of one component.
template <class Component>
Component* SpawnComponent(UWorld& World, const FTransform& Transform, const QString& Profile = "Outline")
{
    AActor* Actor = World.SpawnActor<AActor>();
    auto* Root = Actor->CreateComponent<Component>();
    Actor->SetRootComponent(Root);
    Root->SetWorldTransform(Transform);
    Root->SetCollisionProfileName(Profile);
    Root->RegisterComponent();
    return Root;
}

inline UStaticMeshComponent* SpawnMesh(UWorld& World, FMeshData Data, const FTransform& Transform = {})
{
    auto* Component = SpawnComponent<UStaticMeshComponent>(World, Transform);
    Component->SetStaticMesh(std::make_shared<UStaticMesh>(std::move(Data)));
    return Component;
}

// A box of triangles, with the collision of an element.
inline UStaticMeshComponent* SpawnBlock(UWorld& World, const FBox& Box)
{
    return SpawnMesh(World, BasicShapes::Box(Box.GetExtent()), {.Translation = Box.GetCenter()});
}
