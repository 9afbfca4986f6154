#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Text.h"

#include <QByteArray>

#include <vector>

class AElementActor;
class UResourceLoadBase;
struct FScenePutInfo;

// Swaps the door or window model standing in an opening of the home: the picked model's size box is loaded, the
// pointer finds a door (or window) of the home, the script shows the picked model in that opening instead, moving
// off puts the old one back, and a click makes the swap one undo step.
class SceneElementWorkHome : public Trackable {
public:
    // What the work is waiting for.
    enum ELoadState : std::uint8_t {
        Idle = 0,
        Started = 1,
        PutBox = 2,
        PutBoxPlain = 3,
        HoleBox = 4,
        HoleBoxPlain = 5,
        Ready = 6,
    };

    // "<folder>/Mesh_<folder name>_BOX.ubox", or without "_BOX". Empty for a folder that is no path to one.
    static QString GetUBoxPath(const QString& Folder, bool bBox);

    // True with the bytes when they are cached; true and empty while their load has only started, which is then the
    // one awaited. False, and no load, for a folder path without a slash or with a ".." part: such a path comes from
    // outside.
    bool GetElementUBox(const QString& Folder, bool bBox, QByteArray& OutBytes);
    // A size box's load ended.
    void LoadElementUBox(UResourceLoadBase& Load);

    // A door (HomeKind 1) or window (2) put begins with the picked model's path. False when it was cancelled at once.
    bool GetPutPath(const QString& Path);
    // Follows the pointer: previews the picked model in the door or window under it, or puts the old one back.
    void PutUpdate(const FScenePutInfo& Put);
    // Records the shown swap as one undo step; nothing without a previewed opening. A swap that the solution cannot
    // hold puts the opening back and tells the designer why.
    void PutConfirm(const FScenePutInfo& Put);
    // Puts a previewed opening back and forgets the put.
    void PutCancel();

    // A click would swap: the boxes are at hand and the last swap's elements have loaded.
    bool IsReady() const { return LoadState == Ready && !bWaitReplace; }
    bool HasTarget() const { return HoleID > 0; }
    ELoadState GetLoadState() const { return LoadState; }

private:
    // Sends one replacement to the script and shows its answer.
    void _SetReplace(const QString& Logo, const QString& Url, const QByteArray& Data, bool bConfirm);
    // Puts the present model of the held opening back.
    void PutHoleBack();
    // Whether the solution holds a swap into the held pane beside those it holds.
    bool FitsInSolution() const;
    // Starts the hole's box load for E, or previews at once when it is cached.
    void TakeUpHole(AElementActor& Element, const FScenePutInfo& Put);
    // Ends the put and tells the user why.
    void FailPut(const QString& What, const FText& Why);

    std::vector<WeakObject<AElementActor>> TargetList;
    bool bTargetDoor = false;
    bool bTargetWindow = false;
    int HoleID = 0;
    int HoleIndex = 0;
    QString HoleUrl;
    QString HoleLogo;
    QByteArray HoleBoxData;
    QByteArray PutBoxData;
    QString PutPath;
    ELoadState LoadState = Idle;
    bool bWaitReplace = false;
    // The box file whose load the work waits for; a load of any other ends without effect.
    QString AwaitedPath;
    StringMap<QByteArray> BoxCache;
};
