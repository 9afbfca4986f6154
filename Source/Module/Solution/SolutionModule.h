#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Delegate.h"

// The ways of leaving the current solution.
enum class ESolutionNextType { New = 1, OpenFile = 2, OpenShare = 3, Close = 4, Logout = 5 };

struct SolutionNextData {
    ESolutionNextType Type = ESolutionNextType::New;
    // Of a new solution that the user centre has named.
    QString DirId;
    QString Name;
    QString FileId;
    // The text of a solution from a share.
    QString Data;
};

enum class ESolutionNotice {
    NothingToSave = 0,
    NameNeeded = 1,
    // The application may now close or log out, as NextData says.
    Leave = 2,
    LogoUploading = 3,
    LogoFailed = 4,
    Uploading = 5,
    UploadFailed = 6,
    Saved = 7,
    SavedAs = 8,
};

// Owns the life of the current solution, and guards every step that leaves it.
class USolutionModule : public ManagerComponent<USolutionModule> {
public:
    // Keeps the step as NextData, and takes it unless the user must first be asked about unsaved changes.
    void CheckSaveNext(std::shared_ptr<SolutionNextData> Next);
    void DoNext();
    // The next level opens an empty solution.
    static void ClearSolutionInfo();

    Delegate<void(ESolutionNotice)> OnSolutionNotice;
    // The answer "leave" is DoNext.
    Delegate<void()> OnConfirmNoSave;
    std::shared_ptr<SolutionNextData> NextData;
    // Cleared in share mode.
    bool bSaveEnabled = true;
};
