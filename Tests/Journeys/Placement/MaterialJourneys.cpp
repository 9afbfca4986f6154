#include "FurnishJourney.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"

namespace {

struct Dress : Furnish {
    static AElementActorLibrary* Model()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<AElementActorLibrary*>(Actor))
                return Found;
        return nullptr;
    }

    static std::shared_ptr<UMaterialInterface> Look(const AElementMeshActor& Element, int Slot)
    {
        return Element.MeshComponent->GetMaterial(Slot);
    }

    // The slot whose face a ray through that point of the window meets first, or -1.
    static int SlotAt(const AElementMeshActor& Element, QPoint Spot)
    {
        constexpr int Marker = -12345;
        const FTraceLine Line =
            Engine::Get()->GetWorld()->GetFirstPlayerController()->GetTraceLine(FVector2D(Spot.x(), Spot.y()));
        const std::optional<FHitResult> Hit = UInputModule::Get()->GetRayHit(Line);
        const auto* Painted = dynamic_cast<const IElementMaterial*>(&Element);
        if (!Hit || Hit->Actor != &Element || !Painted)
            return -1;
        const std::vector<int> Picked = Painted->GetPickMaterialIDs(Hit->Component, Hit->FaceIndex, Marker);
        const auto Found = std::ranges::find(Picked, Marker);
        return Found == Picked.end() ? -1 : static_cast<int>(Found - Picked.begin());
    }

    // A point of the window well inside what shows of a slot, so that a pointer there is on it for sure.
    QPoint OnSlot(const AElementMeshActor& Element, int Slot) const
    {
        const FBox Bounds = Element.MeshComponent->GetWorldBounds();
        QRect Span;
        for (int Corner = 0; Corner < 8; ++Corner) {
            const FVector Point((Corner & 1 ? Bounds.Max : Bounds.Min).x, (Corner & 2 ? Bounds.Max : Bounds.Min).y,
                                (Corner & 4 ? Bounds.Max : Bounds.Min).z);
            const QPoint At = OnScreen(Point);
            Span = Span.isNull() ? QRect(At, QSize(1, 1)) : Span.united(QRect(At, QSize(1, 1)));
        }
        constexpr int Margin = 5;
        for (int Y = Span.top(); Y <= Span.bottom(); Y += 3)
            for (int X = Span.left(); X <= Span.right(); X += 3) {
                const QPoint Spot(X, Y);
                if (std::ranges::all_of(
                        std::initializer_list<QPoint>{{0, 0}, {Margin, 0}, {-Margin, 0}, {0, Margin}, {0, -Margin}},
                        [&](QPoint Near) { return SlotAt(Element, Spot + Near) == Slot; }))
                    return Spot;
            }
        ADD_FAILURE() << "slot " << Slot << " does not show";
        return {};
    }

    // Picks a material of the library, shows it on the slot under the pointer and then elsewhere, and paints the slot.
    void PaintSlot(const QString& Class, int TileIndex, const AElementMeshActor& Element, int Slot)
    {
        OpenLibraryClass("LibraryMaterial", Class);
        Click(Tile(TileIndex));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        const auto& Painted = dynamic_cast<const IElementMaterial&>(Element);
        const std::vector<int> Saved = Painted.GetSavedMaterialIDs();
        std::vector<FMaterialModel> Before;
        Before.reserve(Saved.size());
        for (int Each = 0; Each < std::ssize(Saved); ++Each)
            Before.push_back(Look(Element, Each)->GetModel());
        const auto Shows = [&](int Each) { return Look(Element, Each)->GetModel(); };

        // The preview is of the face under the pointer alone, and it is not kept.
        const QPoint Spot = OnSlot(Element, Slot);
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([&] { return !(Shows(Slot) == Before[Slot]); })) << "the slot shows the material";
        for (int Each = 0; Each < std::ssize(Saved); ++Each)
            if (Each != Slot)
                EXPECT_EQ(Shows(Each), Before[Each]) << "slot " << Each << " keeps its own";
        EXPECT_EQ(Painted.GetSavedMaterialIDs(), Saved);
        MoveTo(OnFloor(0.05, 0.95));
        ASSERT_TRUE(WaitUntil([&] { return Shows(Slot) == Before[Slot]; })) << "and has it no more once left";
        EXPECT_EQ(Painted.GetMaterialIDs(), Saved);

        ClickInScene(Spot);
        Advance(0.6F);
        Click(Spot, Qt::RightButton);
        ASSERT_FALSE(USceneModule::Get()->IsPutting());
        EXPECT_NE(Painted.GetSavedMaterialIDs(), Saved) << "the click paints it";
    }
};

// Two slots of a bed wear two textured materials of the library, also after the solution is opened again; glass on
// one of them takes the bed's shadow away, and an undo gives it back.
TEST_F(Dress, EachSlotShowsItsOwnTextureAndGlassCastsNoShadow)
{
    EnterFlatIn3D();
    PlaceFromLibrary("床", OnFloor(0.45, 0.5));
    AElementActorLibrary* Bed = Model();
    ASSERT_TRUE(Bed);
    ASSERT_TRUE(WaitUntil([&] { return Bed->IsElementReady(); }));
    const auto* Painted = dynamic_cast<IElementMaterial*>(Bed);
    ASSERT_GE(Painted->GetSavedMaterialIDs().size(), 2U);
    // The slots that show most from above: the mattress and the throw.
    std::vector<int> Seen;
    for (int Y = 0; Y < Window().height(); Y += 6)
        for (int X = 0; X < Window().width(); X += 6)
            if (const int Slot = SlotAt(*Bed, {X, Y}); Slot >= 0)
                Seen.push_back(Slot);
    std::map<int, int> Area;
    for (const int Slot : Seen)
        ++Area[Slot];
    std::vector<std::pair<int, int>> Largest(Area.begin(), Area.end());
    std::ranges::sort(Largest, std::greater{}, &std::pair<int, int>::second);
    ASSERT_GE(Largest.size(), 2U);
    const int First = Largest[0].first;
    const int Second = Largest[1].first;
    const std::shared_ptr<UMaterialInterface> FirstBefore = Look(*Bed, First);
    const std::shared_ptr<UMaterialInterface> SecondBefore = Look(*Bed, Second);

    PaintSlot("木纹", 0, *Bed, First);
    PaintSlot("布料", 2, *Bed, Second);
    const auto TexturesShown = [&](const AElementMeshActor& Element) {
        const auto Wood = Look(Element, First);
        const auto Cloth = Look(Element, Second);
        return Wood && Cloth && Wood != FirstBefore && Cloth != SecondBefore && Wood->GetModel().BaseColorTexture &&
               Cloth->GetModel().BaseColorTexture &&
               Wood->GetModel().BaseColorTexture != Cloth->GetModel().BaseColorTexture;
    };
    ASSERT_TRUE(WaitUntil([&] { return TexturesShown(*Bed); })) << "each slot shows the texture it was painted with";
    const std::shared_ptr<const UTexture2D> Wood = Look(*Bed, First)->GetModel().BaseColorTexture;
    EXPECT_TRUE(Bed->MeshComponent->GetCastShadow());
    Screenshot("dress-two-slots");

    SaveAs("两色床");
    OpenSaved("两色床");
    BackIn3D();
    AElementActorLibrary* Reopened = Model();
    ASSERT_TRUE(Reopened);
    ASSERT_TRUE(WaitUntil([&] { return Reopened->IsElementReady() && TexturesShown(*Reopened); }))
        << "the opened solution paints each slot again";
    EXPECT_EQ(Look(*Reopened, First)->GetModel().BaseColorTexture, Wood);

    PaintSlot("玻璃", 0, *Reopened, First);
    ASSERT_TRUE(WaitUntil([&] { return Look(*Reopened, First)->GetModel().Blend == EBlendMode::Translucent; }));
    EXPECT_FALSE(Reopened->MeshComponent->GetCastShadow()) << "a model that wears glass casts no shadow";
    Screenshot("dress-glass");
    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] { return Look(*Reopened, First)->GetModel().BaseColorTexture == Wood; }));
    EXPECT_TRUE(Reopened->MeshComponent->GetCastShadow()) << "the undo gives the shadow back";
}

} // namespace
