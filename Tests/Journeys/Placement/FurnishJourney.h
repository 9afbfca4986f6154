#pragma once

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/UI/Image.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryDirWidget.h"
#include "ViewBase/Library/LibraryTitleView.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/NumberWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The scene of a saved document, less what no undo takes back: the next free id, the view, and the sky and sun, which
// the document takes from the scene each time that it is written.
inline QJsonObject SceneOf(const QString& Packed)
{
    QString Text;
    EXPECT_TRUE(UScriptServices::UnpackText(Packed, Text));
    QJsonObject Scene = QJsonDocument::fromJson(Text.toUtf8()).object();
    Scene.remove("nextId");
    Scene.remove("viewpoint");
    Scene.remove("environment");
    return Scene;
}

// Draws a flat, goes to 3D and furnishes it by the pointer: from the library, the palettes and the user centre.
struct Furnish : HomeJourney {
    // Opens a saved solution from the user centre, and waits until it has loaded.
    void OpenSaved(const QString& Name)
    {
        Click(FindNamed("MainUser"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Item:" + Name); }));
        Click(FindNamed("Item:" + Name)->findChild<QWidget*>("Work"));
        WaitUntilLoaded();
    }

    // Back in 3D after a solution has been opened, seen from where it was saved.
    void BackIn3D()
    {
        if (UInputModule::Get()->GetNowWorkType() != EInputWorkType::Scene)
            Click(FindNamed("MainWorkScene"));
        ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
        Step(3);
    }

    // Two rooms side by side with a door between them and one to the outside.
    void DrawFlat()
    {
        ASSERT_TRUE(DrawRooms({{{600, 220}, {850, 480}}, {{850, 220}, {1050, 480}}}));
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({{700, 482}, {850, 400}});
        Click({1100, 600}, Qt::RightButton);
        Screenshot("furnish-plan");
    }

    static ULibraryView& Library()
    {
        return *Cast<ULibraryView>(UBaseMainView::Get()->FindPage(EViewPageType::Library));
    }

    // From the classes of the main navigation of a menu of the library, "LibraryModel" or "LibraryMaterial". Outside
    // the 3D scene the menu bar is hidden, and the page shows its work's own menu.
    void OpenLibraryClass(const QString& Menu, const QString& Class)
    {
        if (!UBaseMainView::Get()->IsPageShow(EViewPageType::Library))
            Click(FindNamed("MainLibrary"));
        Step();
        if (QWidget* MenuButton = FindNamed(Menu))
            Click(MenuButton);
        if (QWidget* Navigation = FindNamed("LibraryNavigation"))
            Click(Navigation);
        const auto ClassButton = [&] {
            QWidget* Sub = FindNamed("Sub:" + Class);
            return Sub ? Sub : FindNamed("Class:" + Class);
        };
        ASSERT_TRUE(WaitUntil([&] { return ClassButton() && !Library().IsLoading(); }));
        Step(2);
        const int Before = Library().GetShownReplies();
        Click(ClassButton());
        ASSERT_TRUE(WaitUntil([&] { return Library().GetShownReplies() > Before && !Library().IsLoading(); }));
        // A click that a moving list carried to a neighbour would open that one.
        ASSERT_TRUE(Library().GetLoadClass());
        ASSERT_EQ(Library().GetLoadClass()->Name, Class);
        Step(2);
    }

    // A tile of the class shown, once it shows its picture; the first is 0.
    ULibraryContentView* Tile(int Index = 0)
    {
        ULibraryContentView* Found = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            int Seen = 0;
            Found = Find<ULibraryContentView>([&](ULibraryContentView&) { return Seen++ == Index; });
            return Found && Found->HasPicture();
        }));
        return Found;
    }

    static UPutIconView& Icon() { return *AViewHUD::Get()->GetPutIconView(); }
    static bool IsIconShown() { return Icon().isVisible() && Icon().GetOverlay().isVisible(); }

    static bool IsPreviewShown()
    {
        const std::shared_ptr<FScenePutInfo>& Put = USceneModule::Get()->GetElementWork().GetPut();
        return Put && !Put->ActorList.empty() && !Put->ActorList.front()->bHidden;
    }

    // Takes a tile of a class of the library to the spot, and clicks there once it has loaded.
    void PlaceFromLibrary(const QString& Class, QPoint Spot, int TileIndex = 0)
    {
        OpenLibraryClass("LibraryModel", Class);
        ULibraryContentView* First = Tile(TileIndex);
        ASSERT_TRUE(First);
        Click(First);
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        // Over the panel the picture follows the pointer, and nothing can be placed there. The model may finish
        // loading at any moment; the picture shows it in its next frame.
        MoveTo(CentreOf(First) + QPoint(30, 0));
        EXPECT_TRUE(IsIconShown());
        EXPECT_FALSE(IsPreviewShown());
        if (USceneModule::Get()->IsPutWaiting()) {
            EXPECT_TRUE(Icon().IsLoadingShown());
        } else {
            Step();
            EXPECT_EQ(Icon().GetBorderColor(), FLinearColor::FromSrgb({.R = 255}));
        }

        MoveTo(Spot - QPoint(10, 10));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        MoveTo(Spot);
        // On a busy machine the preview may take a few frames more to find its place, and the picture gives way to
        // it in the frame after.
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->CanPut(); }));
        Step();
        // The preview stands in the scene and speaks for itself.
        EXPECT_TRUE(IsPreviewShown());
        EXPECT_FALSE(IsIconShown());
        Click(Spot);
        ASSERT_FALSE(USceneModule::Get()->IsPutElement());
        Step();
        EXPECT_FALSE(Icon().isVisible());
    }

    // The editor of a property page with that title.
    template <class View>
    View* Editor(const QString& Title)
    {
        return Find<View>([&](View& Each) { return Each.GetTitleText() == Title; });
    }

    // Types into a field and commits it with Enter.
    void Enter(QWidget* Field, const QString& Text)
    {
        ASSERT_TRUE(Field);
        Click(Field);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Text);
        Tap(Qt::Key_Return);
        Step(2);
    }

    // A moulding of the user centre's panel of mouldings, by its button; the first is 0. Its placing has begun, and
    // the page has made way for it.
    void PickMoulding(int Index = 0)
    {
        if (!FindNamed("MainUserLine"))
            Click(FindNamed("MainUser"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("MainUserLine"); }));
        Click(FindNamed("MainUserLine"));
        const auto Moulding = [&] {
            int Seen = 0;
            return Find<UUserItemBaseView>([&](UUserItemBaseView& Item) {
                return Item.objectName().startsWith("Item:") && Item.findChild<QWidget*>("Work") && Seen++ == Index;
            });
        };
        ASSERT_TRUE(WaitUntil([&] { return Moulding() != nullptr; }));
        Step(2);
        const QString Name = Moulding()->objectName().mid(QString("Item:").size());
        Click(Moulding()->findChild<QWidget*>("Work"));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        EXPECT_EQ(USceneModule::Get()->GetElementWork().GetPut()->Name, Name);
        EXPECT_EQ(USceneModule::Get()->GetElementWork().GetPut()->ElementType, EElementActorType::Line);
        EXPECT_FALSE(Main().IsPageShow(EViewPageType::User)) << "the page makes way for the placing";
    }

    // The first moulding, laid where the pointer is.
    void LaySkirting(QPoint Spot)
    {
        PickMoulding();
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        ClickInScene(Spot);
        EXPECT_FALSE(USceneModule::Get()->IsPutElement());
        // Once placed, the page of mouldings comes back for the next pick.
        Step(2);
        if (Main().IsPageShow(EViewPageType::User))
            Main().ClosePage(EViewPageType::User);
    }

    // Saved anew by the save key, under that name.
    void SaveAs(const QString& Name)
    {
        Tap(Qt::CTRL | Qt::Key_S);
        ASSERT_TRUE(WaitUntil([&] { return Main().IsPopupShow(EViewPopupType::SolutionSave); }));
        Click(FindNamed("SolutionSaveName"));
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Name);
        Click(FindNamed("New"));
        ASSERT_TRUE(WaitUntil([&] { return HasToast(EWaftMessageType::SolutionSaveOK); }));
    }

    // After a restart: signed in again, and that solution opened from the user centre.
    void ReopenSaved(const QString& Name)
    {
        Start();
        SignIn();
        OpenSaved(Name);
    }

    // Signed in, a flat drawn, and in 3D from above its near wall, a little to the left, since the panels cover the
    // left of the window.
    void EnterFlatIn3D()
    {
        Start();
        SignIn();
        DrawFlat();
        std::tie(FlatMin, FlatMax) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        LookOverNearWall(FlatMin, FlatMax, 0.6, 1.1, {-0.2, 0});
    }

    // A point of the floor of the first room, as fractions of its plan.
    QPoint OnFloor(double AlongX, double AlongY) const
    {
        return OnScreen({glm::mix(FlatMin, FlatMax, FVector2D(AlongX, AlongY)), 0});
    }

    // A point of the far wall of the first room, at a height in cm.
    QPoint OnWall(double Along, double Height) const
    {
        return OnScreen({glm::mix(FlatMin.x, FlatMax.x, Along), FlatMin.y + 20, Height});
    }

    FVector2D FlatMin{0};
    FVector2D FlatMax{0};

    static ASceneToolGizmo& Gizmo() { return *USceneToolModule::Get()->GetGizmo(); }

    // The centre of the handle of the axes in the gizmo's mode.
    static FVector HandleCentre(int Axes)
    {
        for (ISceneToolDragInterface* Handle : Gizmo().GetHandles())
            if (Handle->GizmoMode == Gizmo().GetMode() && Handle->HandleAxes == Axes)
                return Handle->GetHandleComponent().GetComponentLocation();
        return FVector(0);
    }

    // The first face of the first floor.
    static const UMaterialInterface* FloorLook()
    {
        for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors) {
            const auto* Actor = dynamic_cast<const AElementMeshActor*>(Weak.Get());
            if (Actor && Actor->Tags.contains("HomeFloor") && Actor->MeshComponent->GetNumMaterials() > 0)
                return Actor->MeshComponent->GetMaterial(0).get();
        }
        return nullptr;
    }
};
