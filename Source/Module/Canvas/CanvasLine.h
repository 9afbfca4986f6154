#pragma once

#include "Platform/World/Actor.h"

class ULineBatchComponent;
struct FCanvasLineProxy;

// The lines and arcs of one proxy.
class ACanvasLine : public AActor {
public:
    ACanvasLine();

    // Unit is the width in cm of a line whose Width is 1. It follows the zoom.
    void Redraw(const FCanvasLineProxy& Proxy, double Unit);

    ULineBatchComponent* const LineBatcherCOM;
};
