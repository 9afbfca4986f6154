#include "ViewBase/Framework/DPIScaleHelper.h"

#include "Platform/World/Display.h"

namespace {

UDPIScaleHelper* Current = nullptr;

} // namespace

UDPIScaleHelper::UDPIScaleHelper(FResolutionReader InReadResolution)
    : ReadResolution(InReadResolution ? std::move(InReadResolution) : FResolutionReader(&PrimaryDesktopResolution))
{
    Current = this;
}

UDPIScaleHelper::~UDPIScaleHelper()
{
    if (Current == this)
        Current = nullptr;
}

UDPIScaleHelper* UDPIScaleHelper::Get()
{
    return Current;
}

float UDPIScaleHelper::GetDPIScaleBasedOnSize(QSize /*Size*/)
{
    if (Scale > 0.0F)
        return Scale;
    const QSize Desktop = ReadResolution();
    if (Desktop.width() <= 0 || Desktop.height() <= 0)
        return 1.0F;
    Scale = float(Desktop.height()) * 0.0009259259F;
    return Scale;
}

float UDPIScaleHelper::CachedScale()
{
    return Current != nullptr && Current->Scale > 0.0F ? Current->Scale : 1.0F;
}
