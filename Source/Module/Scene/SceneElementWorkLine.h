#pragma once

#include "Module/Home/HomeRoomCache.h"
#include "Module/Scene/ScenePutInfo.h"

#include <memory>

class IElementLineWork;
struct FHomeLineWork;

// The pure geometry of laying a moulding round a room.
namespace LinePieces {

// An opening met along one wall of the boundary, by its distances from the wall's start.
struct FInterval {
    FVector2D Near{0};
    FVector2D Far{0};
    double NearDistance = 0;
    double FarDistance = 0;
};

// Whether the point lies in the polygon, once pulled 10 units towards the polygon's middle, so that a point on a wall's
// face counts for the room. A point on an edge is inside.
bool PolygonContainsPoint(const std::vector<FVector>& Points, const FVector& Point);
// In the polygon of the boundary's corners, or of one of its arcs.
bool RoomContainsPoint(const FHomeRoomCache& Room, const FVector& Point);
// Turns the boundary into the standard winding, in place.
void NormaliseOrientation(std::vector<FResourceCurve>& Curves);
// By the near distance, then by the far one: a strict order, as sorting needs.
bool IntervalBefore(const FInterval& A, const FInterval& B);
// The runs of a moulding at height Height along the closed boundary, broken where the openings reach down to the
// moulding's top: no run crosses an opening and none holds a curve of no length.
std::vector<std::vector<FResourceCurve>> SplitBoundary(const std::vector<FResourceCurve>& Curves,
                                                       std::vector<FHomeRoomHoleCache> Holes, double Height,
                                                       double ProfileHeight);

} // namespace LinePieces

// Places mouldings: round the room under the pointer at its floor or its ceiling, broken at doors; with a new profile
// onto a moulding that is there already; or else as a short straight line at the pointer.
class SceneElementWorkLine {
public:
    // The previews follow the pointer. bShown tells whether they are to be seen.
    void PutUpdate(FScenePutInfo& Put, bool bShown);
    // True when an existing moulding took the profile: then nothing new is placed.
    bool PutConfirm(FScenePutInfo& Put);
    void PutCancel();
    // The moulding of the scene that would take the new profile on confirming; null when the put places new ones.
    const AElementActor* Reprofiled() const;

private:
    // The i-th run's element, reused where one is to hand; null, logged, when none can be made.
    AElementActor* ObtainPiece(FScenePutInfo& Put, std::size_t Index, bool bShown);
    void SetRoomPieces(FScenePutInfo& Put, const std::vector<std::vector<FResourceCurve>>& Runs, double Height,
                       bool bShown);
    void UpdateLineGeometry(FScenePutInfo& Put, std::size_t PieceCount);
    void EndHover();
    // The outline and profile size of the moulding being put, learnt from its first ready element. False until then.
    bool LearnOutline(const FScenePutInfo& Put);
    void FollowLine(FScenePutInfo& Put, AElementActor& Hit, bool bShown);
    void FollowFreeLine(FScenePutInfo& Put, const FVector& Point, bool bShown);
    void EmptyPool();
    static std::vector<int> ScriptIDsOf(const FScenePutInfo& Put);
    static void ComputeGeometry(const std::vector<int>& OldIDs, std::vector<FHomeLineWork>& Works);

    std::vector<WeakObject<AElementActor>> SparePool;
    QString OutlineData;
    // Width and height of the profile, in cm.
    FVector2D ProfileSize{0};
    WeakObject<AElementActor> HoverLine;
    std::shared_ptr<FHomeRoomCache> CurrentRoom;
    double LineHeight = 0;
    bool bFreeLine = false;
};
