#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Resource/CustomRecords.h"

// Draws the thumbnails of the designer's models that have none, one every half second, writes each beside its model
// and gives the record its icon.
class UThumbnailModule : public ManagerComponent<UThumbnailModule> {
public:
    static constexpr int IconSize = 120;

    // Lists the record once, and starts the drawing.
    void AddThumbnailTask(UCustomBase& Record);

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    void ExecuteThumbnailTask();
    void CaptureOnDelayCall();

    // The first is drawn next. Weak, so that a record deleted meanwhile is simply dropped.
    std::vector<std::weak_ptr<UCustomBase>> CustomTaskList;
    FDelayCallHandle CaptureLoop;
};
