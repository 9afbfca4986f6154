#include "Platform/UI/ProgressBar.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Style.h"

#include <QPainter>

namespace {

constexpr double SecondsPerRun = 1.4;
// As a fraction of the bar.
constexpr double PieceLength = 0.3;

} // namespace

UProgressBar::UProgressBar()
{
    setFixedHeight(Style::Grid(0.5));
}

void UProgressBar::SetPercent(float NewPercent)
{
    Percent = std::min(NewPercent, 1.0f);
    update();
}

void UProgressBar::NativeTick(float DeltaSeconds)
{
    if (Percent >= 0)
        return;
    Phase = std::fmod(Phase + DeltaSeconds / SecondsPerRun, 1);
    update();
}

void UProgressBar::paintEvent(QPaintEvent* /*Event*/)
{
    const double End = Percent >= 0 ? Percent : Phase * (1 + PieceLength);
    const double Start = Percent >= 0 ? 0 : End - PieceLength;
    const QRectF Filled = QRectF(Start * width(), 0, (End - Start) * width(), height()) & rect();

    QPainter Painter(this);
    FBrush{.Fill = Style::Color("Control"), .Radii = FVector4(FBrush::Round)}.Paint(Painter, rect());
    if (!Filled.isEmpty())
        FBrush{.Fill = Style::Color("Accent"), .Radii = FVector4(FBrush::Round)}.Paint(Painter, Filled);
}
