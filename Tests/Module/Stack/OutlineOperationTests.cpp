#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"

namespace {

class AOutlineGameMode : public AGameModeBase {
public:
    AOutlineGameMode()
    {
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
    }
};

class OutlineOperations : public testing::Test {
protected:
    UOutlineElement* Box(const QString& Name, UOutlineFolder* Folder = nullptr) const
    {
        AElementActor* Actor = Elements.NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
        return Outline.RegisterActor(Actor, Name, Folder);
    }

    // The active nodes, a folder with its contents in brackets: "a G[b c]".
    QString Tree(const UOutlineObject* Folder = nullptr) const
    {
        QStringList Names;
        for (const UOutlineObject* Child : (Folder ? Folder : Outline.GetTopFolder())->GetChildren()) {
            if (Child->bActive)
                Names.append(Child->IsFolder() ? Child->GetText() + "[" + Tree(Child) + "]" : Child->GetText());
        }
        return Names.join(' ');
    }

    static void Undo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionUndo); }
    static void Redo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionRedo); }

    Engine App{{.GameMode = FProjectClasses::Make<AOutlineGameMode>}};
    UElementModule& Elements = *UElementModule::Get();
    UOutlineModule& Outline = *UOutlineModule::Get();
    UStackModule& Stack = *UStackModule::Get();
};

TEST_F(OutlineOperations, ANewFolderTakesInTheSelectionAndUndoPutsItBackInPlace)
{
    UOutlineElement* A = Box("a");
    UOutlineElement* B = Box("b");
    UOutlineElement* C = Box("c");
    Box("d");
    // The latest selected comes first, against the order of the rows.
    Outline.DoSelect(A);
    Outline.DoSelect(B, EOutlineSelectMode::Toggle);
    Outline.DoSelect(C, EOutlineSelectMode::Toggle);

    Stack.NewStack<UStackOutlineActive>(QString("G"));
    EXPECT_EQ(Tree(), "G[c b a] d");
    Undo();
    EXPECT_EQ(Tree(), "a b c d");
    Redo();
    EXPECT_EQ(Tree(), "G[c b a] d");
}

TEST_F(OutlineOperations, DeletingAFolderLiftsItsChildrenAndUndoPutsThemBack)
{
    UOutlineFolder* Folder = Outline.CreateFolder("G");
    UOutlineFolder* Inner = Outline.CreateFolder("H", Folder);
    Box("a", Folder);
    Box("b", Inner);
    Box("c");

    Stack.NewStack<UStackOutlineActive>(QStringList{Folder->GetID()}, false, false);
    EXPECT_EQ(Tree(), "c H[b] a");
    Undo();
    EXPECT_EQ(Tree(), "G[H[b] a] c");

    // With its contents, as a delete with Shift asks for it.
    Stack.NewStack<UStackOutlineActive>(UOutlineModule::GetObjectIDs({Folder}), false, true);
    EXPECT_EQ(Tree(), "c");
    EXPECT_EQ(Outline.GetActorList().size(), 1u);
    Undo();
    EXPECT_EQ(Tree(), "G[H[b] a] c");
    EXPECT_EQ(Outline.GetActorList().size(), 3u);
}

TEST_F(OutlineOperations, HideFreezeAndRenameToggleBackOnUndo)
{
    UOutlineFolder* Folder = Outline.CreateFolder("G");
    UOutlineElement* A = Box("a", Folder);
    const QStringList IDs{Folder->GetID()};

    Stack.NewStack<UStackOutlineHide>(QStringList(IDs));
    EXPECT_TRUE(A->GetActor()->bHidden);
    Undo();
    EXPECT_FALSE(A->GetActor()->bHidden);
    Redo();
    EXPECT_TRUE(A->GetActor()->bHidden) << "three toggles leave it hidden";

    Stack.NewStack<UStackOutlineFreeze>(QStringList{A->GetID()});
    EXPECT_TRUE(A->GetActor()->bFrozen);
    EXPECT_TRUE(Folder->IsFreeze()) << "a folder is frozen when all its children are";
    Undo();
    EXPECT_FALSE(Folder->IsFreeze());

    Stack.NewStack<UStackOutlineRename>(QStringList{A->GetID(), "unknown"}, QStringList{"sofa"});
    EXPECT_EQ(A->GetText(), "sofa");
    Undo();
    EXPECT_EQ(A->GetText(), "a");
}

TEST_F(OutlineOperations, ADraggedSelectionMovesItsElementsOnlyAndAGoneFolderEndsTheMove)
{
    UOutlineFolder* Target = Outline.CreateFolder("T");
    UOutlineFolder* Dragged = Outline.CreateFolder("F");
    UOutlineElement* A = Box("a");
    UOutlineElement* B = Box("b");
    Outline.DoSelect(Dragged);
    Outline.DoSelect(A, EOutlineSelectMode::Toggle);
    Outline.DoSelect(B, EOutlineSelectMode::Toggle);

    Stack.NewStack<UStackOutlineChange>(A->GetID(), Target->GetID(), QString(), 0);
    EXPECT_EQ(Tree(), "T[b a] F[]") << "in the order of the selection, the latest first";
    Undo();
    EXPECT_EQ(Tree(), "T[] F[] a b");

    // An unselected row moves alone, here before b.
    UOutlineElement* C = Box("c");
    Stack.NewStack<UStackOutlineChange>(C->GetID(), Outline.GetTopFolder()->GetID(), B->GetID(), 1);
    EXPECT_EQ(Tree(), "T[] F[] a c b");

    Stack.NewStack<UStackOutlineChange>(C->GetID(), QString("no such folder"), QString(), 0);
    EXPECT_EQ(Tree(), "T[] F[] a c b");
    Undo();
    Stack.SignSaved();
    Redo();
    EXPECT_TRUE(Stack.IsNeedSave()) << "a move that could not be made leaves the solution changed";
}

TEST_F(OutlineOperations, UndoOfATransformPutsTheElementBack)
{
    UOutlineElement* A = Box("a");
    AElementActor& Actor = *A->GetActor();
    StringMap<FTransform> Before{{A->GetID(), UStackElementTransform::GetTransform(Actor)}, {"unknown", {}}};
    Actor.LocationParam->SetValue({100, 20, 0});
    Actor.RotateParam->SetValue({0, 0, 90});

    Stack.AddElementTransformStack(Before);
    EXPECT_TRUE(Before.empty());
    Undo();
    EXPECT_THAT(Actor.GetActorLocation(), IsNear(FVector(0)));
    EXPECT_NEAR(Actor.RotateParam->Value.z, 0, 1e-6);
    Redo();
    EXPECT_THAT(Actor.GetActorLocation(), IsNear(FVector(100, 20, 0)));
    EXPECT_NEAR(Actor.RotateParam->Value.z, 90, 1e-6);
}

TEST_F(OutlineOperations, PaintingKeepsTheReservedIdsOfOtherSlots)
{
    UOutlineElement* A = Box("a");
    auto& Painted = dynamic_cast<IElementMaterial&>(*A->GetActor());
    Elements.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Name = "oak"});
    Painted.SetMaterialIDs({ReservedMaterialID::Own, ReservedMaterialID::Unlit}, false);

    auto Record = std::make_shared<FStackMaterialRecord>();
    Record->ElementID = A->GetID();
    Record->BeforeList = {FStackMaterialSlot::Of(-10), FStackMaterialSlot::Of(67)};
    Record->AfterList = {FStackMaterialSlot::Of(5), FStackMaterialSlot::Of(67)};
    Stack.NewStack<UStackElementMaterial>(std::vector{Record});
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{5, 67}));
    Undo();
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{-10, 67}));

    // An empty place of an element that is no model takes the elements' default.
    Record->AfterList = {FStackMaterialSlot::Of(12345), FStackMaterialSlot::Of(5)};
    Stack.NewStack<UStackElementMaterial>(std::vector{Record});
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{Stack.DefaultElementMaterialID, 5}));
}

TEST_F(OutlineOperations, DeletingAMaterialEmptiesItsSlotsAndUndoNeedsTheScript)
{
    UOutlineElement* A = Box("a");
    auto& Painted = dynamic_cast<IElementMaterial&>(*A->GetActor());
    Elements.MaterialMap[5] = std::make_shared<UElementMaterialObject>(5, FElementMaterialInfo{.Name = "oak"});
    Painted.SetMaterialIDs({5, 5}, false);

    Stack.NewStack<UStackDeleteMaterial>(5);
    EXPECT_EQ(Painted.GetSavedMaterialIDs(), (std::vector{5, 5})) << "an unbound script refuses, so it resets";
    Stack.SignSaved();
    Undo();
    EXPECT_TRUE(Stack.IsNeedSave()) << "without the script the material cannot come back";
}

} // namespace
