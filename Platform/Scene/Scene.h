#pragma once

#include "Platform/Scene/Lights.h"
#include "Platform/Scene/RenderSettings.h"
#include "Platform/Scene/StaticMesh.h"

#include <map>
#include <tuple>
#include <utility>

// Names an entry of a scene for as long as it lives. No two are ever the same, and a later one is greater.
using FSceneId = std::uint64_t;
FSceneId NewSceneId();

// Entries of one kind, oldest first, and a revision that changes whenever they do.
template <class Entry>
class SceneSet {
public:
    void Set(FSceneId Id, Entry Value)
    {
        const auto Found = Entries.find(Id);
        if (Found != Entries.end() && Found->second == Value)
            return;
        Entries.insert_or_assign(Id, std::move(Value));
        Revision = NewSceneId();
    }

    void Remove(FSceneId Id)
    {
        if (Entries.erase(Id))
            Revision = NewSceneId();
    }

    // The entries that Keep holds for. A copy that leaves nothing out is this set, revision and all. One that leaves
    // entries out has a revision of its own, which stays while this set does not change, so that a renderer that is
    // given such a copy frame after frame sees one scene. Every caller keeps by the same rule.
    template <class Predicate>
    SceneSet Filtered(Predicate Keep) const
    {
        SceneSet Copy;
        for (const auto& [Id, Value] : Entries)
            if (Keep(Value))
                Copy.Entries.emplace_hint(Copy.Entries.end(), Id, Value);
        if (Copy.Entries.size() == Entries.size())
            return *this;
        if (FilteredFrom != Revision || FilteredRevision == 0)
            std::tie(FilteredFrom, FilteredRevision) = std::pair(Revision, NewSceneId());
        Copy.Revision = FilteredRevision;
        return Copy;
    }

    const std::map<FSceneId, Entry>& GetEntries() const { return Entries; }
    // Equal revisions mean equal entries, also between two scenes.
    std::uint64_t GetRevision() const { return Revision; }

private:
    std::map<FSceneId, Entry> Entries;
    std::uint64_t Revision = 0;
    // The revision of the last filtered copy, and that of this set when it was made.
    mutable std::uint64_t FilteredFrom = 0;
    mutable std::uint64_t FilteredRevision = 0;
};

// A mesh in its place.
struct FMeshInstance {
    // Never null.
    std::shared_ptr<const UStaticMesh> Mesh;
    // By slot. A missing or null entry stands for the mesh's own material.
    FMaterialList Materials;
    FMatrix ToWorld{1};
    bool bCastShadow = true;
    // Shown to the one who edits the scene, such as a handle, and left out of the pictures taken of it.
    bool bHelper = false;

    const UMaterialInterface& GetMaterial(int Slot) const;

    bool operator==(const FMeshInstance&) const = default;
};

// Everything that a renderer draws, as plain data. What is hidden is not in it.
struct FScene {
    SceneSet<FMeshInstance> Meshes;
    SceneSet<FLocalLight> Lights;
    // The meshes that wear the selection outline.
    SceneSet<FMeshInstance> Outlined;

    // A fine day, until light components say otherwise.
    FSunLight Sun;
    FLightEmission Sky;
    FRenderSettings Settings;

    // A copy that another thread may read while this scene goes on changing. It shares geometry and pixels.
    FScene Snapshot() const;
    // A copy as a picture of the scene shows it: without the meshes that help the one who edits, and without outlines.
    FScene WithoutHelpers() const;
};
