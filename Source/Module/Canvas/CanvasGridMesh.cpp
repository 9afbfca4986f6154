#include "Module/Canvas/CanvasGridMesh.h"

#include "Module/Canvas/CanvasProxy.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/SceneView.h"

namespace {

constexpr int MajorEvery = 5;
constexpr float MajorContrast = 0.15f;
constexpr float MinorContrast = 0.06f;
// The line x = 0, and the line y = 0.
constexpr FLinearColor AxisColors[] = {{0, 0.5f, 0, 0.5f}, {0.5f, 0, 0, 0.5f}};

// The paper, a little darker. The plan's paper is near white, where lines a little lighter than it could not be seen:
// they are darkened, and by more than a dark paper would need.
FLinearColor Shade(const FLinearColor& Paper, float Contrast)
{
    return {Paper.R * (1 - Contrast), Paper.G * (1 - Contrast), Paper.B * (1 - Contrast), Paper.A};
}

} // namespace

FBox UCanvasGridProxy::GetLocalBounds() const
{
    const FVector Extent(2 * MaxGridExtent, 2 * MaxGridExtent, 0);
    return {-Extent, Extent};
}

void UCanvasGridProxy::Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer) const
{
    if (View.IsPerspective())
        return;
    const FBox Seen = FBox::Around(std::array{View.Deproject(FVector2D(0)).Origin,
                                              View.Deproject({View.Size.width(), View.Size.height()}).Origin});
    const int Outermost = Math::TruncateToInt(MaxGridExtent / GridSize);
    for (int Axis = 0; Axis < 2; ++Axis) {
        const int First = std::max(Math::TruncateToInt(Seen.Min[Axis] / GridSize), 1 - Outermost) - 1;
        const int Last = std::min(Math::TruncateToInt(Seen.Max[Axis] / GridSize), Outermost - 1) + 1;
        for (int Index = First; Index <= Last; ++Index)
            if (Index != 0)
                DrawLine(Drawer, Axis, std::trunc(Index * GridSize),
                         Shade(View.BackgroundColor, Index % MajorEvery == 0 ? MajorContrast : MinorContrast));
    }
    for (int Axis = 0; Axis < 2; ++Axis)
        DrawLine(Drawer, Axis, 0, AxisColors[Axis]);
}

void UCanvasGridProxy::DrawLine(FPrimitiveDrawInterface& Drawer, int Axis, double Value,
                                const FLinearColor& Color) const
{
    FVector Start(MaxGridExtent, MaxGridExtent, CanvasDepth::Grid);
    FVector End(-MaxGridExtent, -MaxGridExtent, CanvasDepth::Grid);
    Start[Axis] = End[Axis] = Value;
    Drawer.DrawLine(Start, End, Color);
}
