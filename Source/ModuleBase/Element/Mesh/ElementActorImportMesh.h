#pragma once

#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

class UCustomImport;

// A model from one of the designer's own files. It follows that model when it is loaded again or deleted.
class AElementActorImportMesh : public AElementMeshActor {
public:
    std::vector<QString> GetElementData() const override { return {CustomID}; }
    bool IsElementReady() const override { return MeshComponent->GetStaticMesh() != nullptr; }
    void OnElementRemove() override;
    void OnElementRestore() override { Follow(); }

protected:
    bool NativeInit(const FElementInitData& Init) override;
    bool InitByData(const std::vector<QString>& Texts) override;

private:
    void Follow();
    void CustomOnChange(const QStringList& CustomIDs, bool bReady);
    void ShowModel(const UCustomImport& Model);

    QString CustomID;
};
