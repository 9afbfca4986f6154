#pragma once

#include "Module/Scene/SceneElementWorkHome.h"
#include "Module/Scene/SceneElementWorkLine.h"
#include "Module/Scene/SceneElementWorkNormal.h"
#include "Module/Scene/ScenePutInfo.h"

#include <memory>

// The placing of new elements under the pointer: a preview follows it, a click places it (with Left Shift held a
// further copy follows), a right click cancels. A door or window is no preview: it swaps into an opening.
class SceneElementWork {
public:
    // Starts placing. True while it runs, also when the same kind of thing was being placed already.
    bool SetPut(const std::shared_ptr<FScenePutInfo>& NewPut);
    // Removes the previews. False when nothing was being placed.
    bool PutCancel();
    // Places the previews; while they load or are hidden nothing happens. False when nothing is being placed. Previews
    // that the solution has no room for are removed, and the designer is told why.
    bool PutConfirm();
    // The previews follow the pointer.
    bool PutUpdate();
    // The previews cannot be placed yet: their content is on the way.
    bool IsPutWaiting() const;

    const std::shared_ptr<FScenePutInfo>& GetPut() const { return Put; }
    // The previews are shown; the views clear it while the pointer is over their panels.
    void SetPutVisible(bool bVisible);
    bool IsPutVisible() const { return bPutVisible; }

    const std::shared_ptr<SceneElementWorkNormal> NormalWork = std::make_shared<SceneElementWorkNormal>();
    const std::shared_ptr<SceneElementWorkLine> LineWork = std::make_shared<SceneElementWorkLine>();
    const std::shared_ptr<SceneElementWorkHome> HomeWork = std::make_shared<SceneElementWorkHome>();

private:
    // Whether the solution may hold the previews beside what it holds.
    bool FitsInSolution(const FScenePutInfo& Running) const;

    // Null when the element cannot be made.
    static AElementActor* NewPreview(const FScenePutInfo& Info);
    static void RemovePreview(AElementActor& Element);

    std::shared_ptr<FScenePutInfo> Put;
    bool bPutVisible = true;
};
