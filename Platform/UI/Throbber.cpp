#include "Platform/UI/Throbber.h"

#include "Platform/UI/Style.h"

#include <QPainter>

namespace {

constexpr double DegreesPerSecond = 360;
constexpr int ArcDegrees = 100;
constexpr int QtUnitsPerDegree = 16;

} // namespace

UThrobber::UThrobber() : UThrobber(Style::Grid(3)) {}

UThrobber::UThrobber(int Diameter)
{
    setFixedSize(Diameter, Diameter);
}

void UThrobber::NativeTick(float DeltaSeconds)
{
    Degrees = Math::ClampAxis(Degrees + DeltaSeconds * DegreesPerSecond);
    update();
}

void UThrobber::paintEvent(QPaintEvent* /*Event*/)
{
    const double Thickness = std::max(2.0, width() / 10.0);
    const QRectF Ring = QRectF(rect()).adjusted(Thickness, Thickness, -Thickness, -Thickness);
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(Style::Color("Pressed").ToQColor(), Thickness));
    Painter.drawEllipse(Ring);
    Painter.setPen(QPen(Style::Color("Accent").ToQColor(), Thickness, Qt::SolidLine, Qt::RoundCap));
    Painter.drawArc(Ring, qRound(-Degrees * QtUnitsPerDegree), ArcDegrees * QtUnitsPerDegree);
}
