#include "Module/Solution/SolutionModule.h"

#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"

void USolutionModule::CheckSaveNext(std::shared_ptr<SolutionNextData> Next)
{
    NextData = std::move(Next);
    if (bSaveEnabled && UStackModule::Get()->IsNeedSave())
        OnConfirmNoSave.ExecuteIfBound();
    else
        DoNext();
}

void USolutionModule::DoNext()
{
    using enum ESolutionNextType;
    if (!NextData)
        return;
    if (NextData->Type == Close || NextData->Type == Logout) {
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Leave);
        return;
    }
    UMainGameInstance& Game = *UMainGameInstance::Get();
    Game.SolutionFileId = NextData->FileId;
    Game.SolutionFileText = NextData->Type == OpenShare ? NextData->Data : QString();
    if (NextData->Type == New) {
        Game.SolutionDirId = NextData->DirId;
        Game.SolutionName = NextData->Name;
    }
    AMainGameMode::Get()->ReloadLevel();
}

void USolutionModule::ClearSolutionInfo()
{
    UMainGameInstance& Game = *UMainGameInstance::Get();
    for (QString* Text : {&Game.SolutionDirId, &Game.SolutionName, &Game.SolutionFileId, &Game.SolutionFileText})
        Text->clear();
}
