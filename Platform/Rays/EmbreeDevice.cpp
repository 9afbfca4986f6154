#include "Platform/Rays/EmbreeDevice.h"

#include <embree3/rtcore.h>

#include <memory>

RTCDeviceTy* EmbreeDevice()
{
    static const std::unique_ptr<RTCDeviceTy, decltype(&rtcReleaseDevice)> Device(rtcNewDevice(nullptr),
                                                                                  rtcReleaseDevice);
    return Device.get();
}
