#pragma once

#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Stack/StackOperation.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Transform.h"

#include <memory>
#include <vector>

class AElementActor;
class UElementMaterialObject;

// What one slot showed: a material of the solution, a reserved id such as the model's own material, or nothing.
struct FStackMaterialSlot {
    std::shared_ptr<UElementMaterialObject> Material;
    int ReservedID = 0;

    // From an id; an unknown id is an empty place.
    static FStackMaterialSlot Of(int MaterialID);
    bool IsEmpty() const { return !Material && ReservedID == 0; }
};

// The painting of one element, or of one wall or floor of the home, before and after an edit.
struct FStackMaterialRecord {
    // Empty for a part of the home.
    QString ElementID;
    bool bHomeFloor = false;
    int HomePartID = -1;
    std::vector<FStackMaterialSlot> BeforeList;
    std::vector<FStackMaterialSlot> AfterList;
};

struct FStackTransformRecord {
    QString ElementID;
    FTransform Before;
    FTransform After;
};

// Paints elements; the records say what each showed before and after.
class UStackElementMaterial : public UStackOperation {
public:
    explicit UStackElementMaterial(std::vector<std::shared_ptr<FStackMaterialRecord>> InRecords)
        : RecordList(std::move(InRecords))
    {
    }

    bool OnUndo() override;
    bool OnRedo() override;

private:
    std::vector<std::shared_ptr<FStackMaterialRecord>> RecordList;
};

// Deletes a material of the solution, and gives the slots that showed it their default.
class UStackDeleteMaterial : public UStackOperation {
public:
    explicit UStackDeleteMaterial(int MaterialID);

    bool OnUndo() override;
    bool OnRedo() override;

private:
    std::shared_ptr<UElementMaterialObject> MaterialInfo;
    std::vector<std::shared_ptr<FStackMaterialRecord>> RecordList;
};

// A parameter of elements changed from one text to another; the editor has applied it already.
class UStackElementProperty : public UStackOperation {
public:
    UStackElementProperty(const QString& InKey, const StringMap<QString>& InBefore, const StringMap<QString>& InAfter);

    void OnCreate() override;
    bool OnUndo() override { return SetValues(BeforeValues); }
    bool OnRedo() override { return SetValues(AfterValues); }

private:
    bool SetValues(const StringMap<QString>& Values) const;
    void TellScript(const StringMap<QString>& Values) const;

    QString PropertyKey;
    StringMap<QString> BeforeValues;
    StringMap<QString> AfterValues;
};

// Elements that were moved, turned or scaled; each is where it was before the edit in the map.
class UStackElementTransform : public UStackOperation {
public:
    explicit UStackElementTransform(StringMap<FTransform>&& Before);

    void OnCreate() override;
    bool OnUndo() override { return SetTransforms(&FStackTransformRecord::Before); }
    bool OnRedo() override { return SetTransforms(&FStackTransformRecord::After); }

    // The one the element stands at now, from its parameters.
    static FTransform GetTransform(const AElementActor& Element);

private:
    bool SetTransforms(FTransform FStackTransformRecord::*Side) const;
    void TellScript() const;

    std::vector<FStackTransformRecord> RecordList;
};

// Doors or windows of a hole replaced by others; the script's document knows both sides.
class UStackTemplateReplace : public UStackOperation {
public:
    UStackTemplateReplace(const FSceneElementReplaceHome& InRedo, const FSceneElementReplaceHome& InUndo)
        : RedoReplace(std::make_shared<FSceneElementReplaceHome>(InRedo)),
          UndoReplace(std::make_shared<FSceneElementReplaceHome>(InUndo))
    {
    }

    bool OnUndo() override { return Replace(*UndoReplace); }
    bool OnRedo() override { return Replace(*RedoReplace); }

private:
    static bool Replace(const FSceneElementReplaceHome& Replacement);

    std::shared_ptr<const FSceneElementReplaceHome> RedoReplace;
    std::shared_ptr<const FSceneElementReplaceHome> UndoReplace;
};
