#pragma once

#include <QSize>

#include <functional>

// The interface scale: sizes in the layouts are those of a desktop 1080 pixels high. The scale is applied once, to
// the whole interface as Qt starts; pointer positions are then already in layout units.
class UDPIScaleHelper {
public:
    using FResolutionReader = std::function<QSize()>;

    // Reads the primary desktop by default. The newest helper is the one that Get returns.
    explicit UDPIScaleHelper(FResolutionReader ReadResolution = {});
    ~UDPIScaleHelper();
    UDPIScaleHelper(const UDPIScaleHelper&) = delete;
    UDPIScaleHelper& operator=(const UDPIScaleHelper&) = delete;

    static UDPIScaleHelper* Get();

    // The desktop height over 1080, whatever size is given; cached once a desktop was read, 1 while none can be.
    float GetDPIScaleBasedOnSize(QSize Size);

    // The cached scale, or 1 while none is cached.
    static float CachedScale();

private:
    FResolutionReader ReadResolution;
    float Scale = 0.0F;
};
