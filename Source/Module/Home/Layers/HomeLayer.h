#pragma once

#include "Common/Param/ParamValue.h"
#include "Module/Canvas/CanvasProxy.h"
#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/Core/Strings.h"

class HomeLayerManager;
struct FHomeRoomCache;

// One storey. Heights are in cm.
class HomeLayer : public Trackable {
public:
    static constexpr float DefaultHeight = 270;
    // Between the ceiling of one storey and the floor of the next.
    static constexpr float Gap = 40;

    HomeLayer(HomeLayerManager& InManager, int InLevel);
    HomeLayer(const HomeLayer&) = delete;

    // The z of its floor in the scene.
    float GetGlobalHeight() const { return static_cast<float>(Level) * Gap + BaseHeight; }
    // For a height that the script knows already: it is not told.
    void SetHeight(float Value);
    // The user has changed Height.
    void OnHeightApply(const ParamValuePtr& Changed);

    const std::shared_ptr<FParamValueFloat> Height;
    // The floor slab's thickness; read by nothing.
    const std::shared_ptr<FParamValueFloat> BottomSize;
    // From 0 upwards and from -1 downwards, without gaps.
    int Level;
    // The height as the script knows it.
    float AppliedHeight = DefaultHeight;
    float PrevBaseHeight = 0;
    // The heights of the storeys between it and the ground, without the gaps: a whole number.
    float BaseHeight = 0;
    std::vector<std::shared_ptr<FHomeRoomCache>> RoomCaches;

private:
    HomeLayerManager& Manager;
};

using LayerPtr = std::shared_ptr<HomeLayer>;

// The parts of the storey that is being edited. Points and all other widgets hang on the walls.
struct HomeLayerContent {
    LayerPtr Layer;
    WallList Walls;
    // Beams and pillars.
    std::vector<WidgetPtr> AloneWidgets;
    // By id.
    OrderedMap<int, RoomPtr> Rooms;
    // The walls of the storey below, drawn faintly under this one's; null while there is none.
    LineProxyPtr LowerGuide;
};
