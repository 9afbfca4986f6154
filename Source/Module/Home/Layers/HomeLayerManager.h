#pragma once

#include "Module/Home/Layers/HomeLayer.h"
#include "Platform/Core/Object.h"

#include <chrono>

class AElementActor;

// The storeys at one moment and the one that was edited: what an undo step of the storeys puts back. The layers keep
// their parameters and are found again by them.
struct HomeLayout {
    struct Storey {
        LayerPtr Layer;
        int Level = 0;
        float Height = HomeLayer::DefaultHeight;
        float BottomSize = 0;
    };
    std::vector<Storey> Storeys;
    int EditLevel = 0;
};

// The storeys of the home, and the one of them that is edited in the plan.
class HomeLayerManager {
public:
    // Null when the level is taken. The new layer may be renumbered at once.
    LayerPtr AddLayer(int Level);
    // Both are false for a level that no layer has.
    bool RemoveLayer(int Level);
    bool SetEditLayer(int Level);
    // Enters EditLevel afresh: all parts are dropped, and the script sends them again.
    void InitEditLayer();
    void ReleaseEditLayer();
    // Sorts and renumbers the layers and stacks them.
    void UpdateLayerOrder();
    HomeLayout TakeLayout() const;
    // Makes the layers those of the layout, with its heights, and its edited level the one to enter next. It enters
    // nothing itself, and tells the script nothing: the script puts its own storeys back through its undo step.
    void PutLayout(const HomeLayout& Layout);

    // The last layer for an unknown level; null only when there is none.
    LayerPtr GetLayer(int Level) const;
    // The storey that a z of the scene belongs to.
    LayerPtr GetLayerAtHeight(float Z) const;
    std::vector<int> GetLayerLevels() const;
    AElementActor* FindElementActor(int Id) const;
    // Builds the 3D home anew from the script's storeys: a first slice at once, so that the next frame shows it, and
    // the rest in the frames after, through ContinueBuilding. It replaces the home there was and any build under way.
    void BuildElementActors(bool bParse);
    // Goes on with the build under way for about Budget, in slices of a few milliseconds.
    void ContinueBuilding(std::chrono::steady_clock::duration Budget);
    // The same once a frame: for twice as long as the rest of the frame took, within BuildBudget and
    // LongestBuildBudget, so that a frame that is slow to draw does not spread the build over ever more frames.
    void ContinueBuildingInFrame();
    // Makes what is left of the build under way at once, for whatever needs the whole home.
    void FinishBuilding();
    // Goes on with the build under way until it has shown a first part of the home, or found that there is none.
    void BuildUntilShown();
    // While part of the 3D home is yet to be made.
    bool IsBuilding() const { return bBuilding; }
    // Destroys the 3D home, empties ElementActors and gives up the build under way.
    void DropElementActors();
    static void DropElementActor(int Id, AElementActor* Actor);
    // Takes an actor of the 3D home under its id. One that held the id already is destroyed: the map is all by which
    // the 3D home is dropped, and an actor that left it would stay in the plan.
    void EnterElementActor(int Id, AElementActor* Actor);
    std::vector<AElementActor*> GetElementActors() const;

    // Null while no layer is edited.
    std::shared_ptr<HomeLayerContent> EditContent;
    int EditLevel = 0;
    // The storeys as the last undo step of them, or the opening of the solution, left them.
    HomeLayout RecordedLayout;
    // By ascending level.
    std::vector<LayerPtr> Layers;
    // The 3D home, by object id.
    OrderedMap<int, WeakObject<AElementActor>> ElementActors;

    // The parts of the edited layer are about to be dropped: whoever holds one lets go of it.
    MulticastDelegate<> OnLeaveLayer;
    // A layer was entered and the script has sent its parts.
    MulticastDelegate<> OnEnterLayer;
    // The 3D home was built again, wholly or in part: whoever holds one of its actors looks for it again by its id.
    // A build over frames tells it once, when it is over.
    MulticastDelegate<> OnElementActorsChange;

    // Of the game thread, in each frame that a build goes on in.
    static constexpr std::chrono::milliseconds BuildBudget{30};
    static constexpr std::chrono::milliseconds LongestBuildBudget{100};

private:
    LayerPtr FindLayer(int Level) const;
    // False once the build is over.
    bool TakeBuildSlice();

    bool bBuilding = false;
    // When the last slices of a frame were taken.
    std::chrono::steady_clock::time_point LastSlices;
};
