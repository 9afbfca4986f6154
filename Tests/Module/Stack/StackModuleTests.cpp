#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"

namespace {

class AStackGameMode : public AGameModeBase {
public:
    AStackGameMode()
    {
        CreateComponent<UInputModule>();
        CreateComponent<UStackModule>();
    }
};

// Writes what happens to it: "+a" done, "-a" undone, "xa" dropped.
class UNotedOperation : public UStackOperation {
public:
    UNotedOperation(QString& InNotes, char InName, bool bInSucceeds = true)
        : Notes(InNotes), Name(InName), bSucceeds(bInSucceeds)
    {
    }

    bool OnUndo() override { return Note('-'); }
    bool OnRedo() override { return Note('+'); }
    void OnDiscard() override { Note('x'); }

private:
    bool Note(char Event)
    {
        Notes += QString(Event) + Name;
        return bSucceeds;
    }

    QString& Notes;
    char Name;
    bool bSucceeds;
};

class UndoStack : public testing::Test {
protected:
    UndoStack()
    {
        Stack.OnSolutionChange().Add(&Stack, [this] { ++Changes; });
    }

    void Do(char Name, bool bSucceeds = true) { Stack.NewStack<UNotedOperation>(Notes, Name, bSucceeds); }
    static void Undo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionUndo); }
    static void Redo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionRedo); }

    Engine App{{.GameMode = FProjectClasses::Make<AStackGameMode>}};
    UStackModule& Stack = *UStackModule::Get();
    QString Notes;
    int Changes = 0;
};

TEST_F(UndoStack, StopsAtBothEndsAndANewEditDropsWhatWasUndone)
{
    Undo();
    Do('a');
    Do('b');
    Do('c');
    Redo();
    Undo();
    Undo();
    Do('d');
    Redo();
    Undo();
    Redo();
    EXPECT_EQ(Notes, "+a+b+c-c-b+dxbxc-d+d");
    EXPECT_EQ(Changes, 8);
}

TEST_F(UndoStack, NeedsSavingAwayFromTheSavedState)
{
    Undo();
    EXPECT_FALSE(Stack.IsNeedSave());
    Do('a');
    Stack.SignSaved();
    Undo();
    EXPECT_TRUE(Stack.IsNeedSave());
    Redo();
    EXPECT_FALSE(Stack.IsNeedSave());

    Undo();
    Do('b');
    EXPECT_TRUE(Stack.IsNeedSave()) << "the saved edit was dropped";
}

TEST_F(UndoStack, AFailedUndoMovesOnAndLeavesTheSolutionUnsaved)
{
    Do('a', false);
    Undo();
    EXPECT_FALSE(Stack.CanUndo());
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Stack.IsNeedSave());
    Stack.SignSaved();
    EXPECT_FALSE(Stack.IsNeedSave());
}

TEST_F(UndoStack, KeepsTheLastTenNamedEdits)
{
    EXPECT_FALSE(Stack.IsStackEnd());
    for (int Edit = 0; Edit < 10; ++Edit)
        Stack.BeginStack(QString::number(Edit));
    EXPECT_FALSE(Stack.IsStackEnd());
    Stack.EndStack("new-wall");
    EXPECT_TRUE(Stack.IsStackEnd());
    EXPECT_EQ(Stack.GetStackInfoList().size(), 10);
    EXPECT_EQ(Stack.GetStackInfoList().front().Name, "1");
}

} // namespace
