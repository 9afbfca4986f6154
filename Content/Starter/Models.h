#pragma once

#include "Platform/Scene/MeshData.h"

#include <QString>

#include <functional>

// Collects the parts of a model, one section for each material that they wear, in the order first used.
class ModelBuilder {
public:
    // MaterialRef names a starter material, such as "/木纹/Inst_木纹_2".
    void Add(const FMeshData& Part, const QString& MaterialRef, const FMatrix& Where = FMatrix(1));
    // A rounded box from one corner to the other.
    void Block(const QString& MaterialRef, FVector3f Min, FVector3f Max, float Radius = 0.5F);

    // Turns the whole model half round about the vertical as it is built.
    void TurnAround() { bTurned = !bTurned; }

    FMeshData Build() const;
    const std::vector<QString>& GetMaterialRefs() const { return Refs; }

private:
    std::vector<QString> Refs;
    std::vector<FMeshData> Parts;
    bool bTurned = false;
};

// A model of the starter library. It stands on the origin, its width along X and its depth along Y. A model with a
// back has it at the lowest y and its front towards +Y, as the wall snap expects: it sets the lowest-y face against a
// wall. A door or window has its middle in the middle of the wall.
struct FStarterModel {
    // The folder name: the model is the mesh "/Game/Models/<Key>/Mesh_<Key>".
    QString Key;
    QString Name;
    // The library class, such as "沙发".
    QString Class;
    QString Style;
    QString Color;
    QString Brand;
    std::function<void(ModelBuilder&)> Build;
};

namespace StarterModels {

const std::vector<FStarterModel>& GetAll();

} // namespace StarterModels
