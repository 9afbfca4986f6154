#pragma once

#include "ModuleBase/Element/Mesh/ElementBoundingBox.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

// A model from the library.
class AElementActorLibrary : public AElementMeshActor, public IElementBoundingBox {
public:
    // "/Models/Chair" gives "/Game/Models/Chair/Mesh_Chair.Mesh_Chair"; a content path stays as it is.
    static QString GetMeshAssetPath(const QString& LoadPath);

    std::vector<QString> GetElementDataForTS() const override { return {MeshPath}; }
    bool IsElementReady() const override { return MeshComponent->GetStaticMesh() != nullptr; }
    // Its model could not be had: it will never be ready.
    bool IsLoadFailed() const { return bLoadFailed; }

protected:
    bool NativeInit(const FElementInitData& Init) override;
    void NativeTSIDChange() override;

private:
    void Place(const FResourceLibrary& Model);
    void LoadMesh(const QString& Path);
    void MeshOnLoaded(UResourceLoadBase& Request);
    // The materials start once both the mesh and the script's id are there.
    void CheckInitMaterial();

    QString MeshPath;
    std::map<int, int> OverrideMaterialMap;
    bool bTSIDKnown = false;
    bool bMaterialsStarted = false;
    bool bLoadFailed = false;
};
