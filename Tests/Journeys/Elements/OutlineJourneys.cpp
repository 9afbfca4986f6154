#include "Module/Character/MainCharacter.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/UI/ListView.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Widget/SearchBoxWidget.h"

namespace {

// Three boxes in a row before the camera, placed by the script from a saved solution.
QString ThreeBoxes()
{
    QStringList Elements;
    const std::pair<const char*, int> Boxes[] = {{"沙发", -150}, {"茶几", 0}, {"书架", 150}};
    for (int Index = 0; Index < 3; ++Index) {
        const auto& [Name, Y] = Boxes[Index];
        Elements << QString(R"({"id":%1,"name":"%2","hidden":false,"frozen":false,)"
                            R"("matrix":[0.8,0,0,0,0,0.8,0,0,0,0,0.8,0,300,%3,0,1],"materials":[],)"
                            R"("content":{"kind":"sketch","data":["1"]}})")
                        .arg(Index + 1)
                        .arg(Name)
                        .arg(Y);
    }
    return QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":10,)"
                   R"("outline":{"name":"","folded":false,"folders":[],"elements":[%1]},)"
                   R"("viewpoint":{"Target":{"X":-300,"Y":0,"Z":170},"LookAtDir":{"X":1,"Y":0,"Z":-0.25},"FOV":70}})")
        .arg(Elements.join(','));
}

struct OutlineJourney : InterfaceJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        // An empty solution opens in the plan.
        Click(FindNamed("MainWorkScene"));
        QString Packed;
        ASSERT_TRUE(UScriptServices::PackText(ThreeBoxes(), Packed));
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
        Step(2);
        Click(FindNamed("MainOutline"));
        Step(2);
    }

    void Open(const QString& Text)
    {
        QString Packed;
        ASSERT_TRUE(UScriptServices::PackText(Text, Packed));
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
        Step(2);
    }

    static int FolderCount()
    {
        int Folders = 0;
        for (const UOutlineObject* Object : UOutlineModule::Get()->GetTopFolder()->GetDescendants(true))
            Folders += Object->IsFolder() ? 1 : 0;
        return Folders;
    }

    // With the folder of that name picked, the outline's button makes no new folder, says why, and the solution
    // still saves. Once in a run: the outline that the script opens here is added to the one shown.
    void ExpectNoNewFolder(const QString& Folders, const QString& Picked, const QString& Told)
    {
        Open(QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":10,)"
                     R"("outline":{"name":"","folded":false,"folders":[%1],"elements":[]}})")
                 .arg(Folders));
        const int Before = FolderCount();
        ASSERT_TRUE(WaitUntil([&] { return Row(Picked); }));
        Click(Row(Picked));
        Step(2);
        Click(FindNamed("NewFolder"));
        EXPECT_TRUE(WaitUntil([&] { return Toasts().contains(Told); })) << Toasts().join(" / ").toStdString();
        EXPECT_EQ(FolderCount(), Before);
        QString Saved;
        EXPECT_TRUE(UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Saved));
    }

    UOutlineObjectView* Row(const QString& Name) const
    {
        return Find<UOutlineObjectView>(
            [&](UOutlineObjectView& Each) { return Each.GetOwnObject() && Each.GetOwnObject()->GetText() == Name; });
    }

    // The names of the rows, top down; a folder's contents follow it, indented by ">".
    QStringList Rows() const
    {
        const auto* Search = Find<USearchBoxWidget>();
        const bool bFlat = Search && !Search->GetSearchText().isEmpty();
        std::map<int, QString> ByHeight;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Each = Cast<UOutlineObjectView>(Widget); Each && Each->isVisible() && Each->GetOwnObject())
                ByHeight[Each->mapTo(&Window(), QPoint()).y()] =
                    QString(bFlat ? 0 : std::max(0, Each->GetDepth() - 1), '>') + Each->GetOwnObject()->GetText();
        QStringList Names;
        for (const auto& [Top, Name] : ByHeight)
            Names << Name;
        return Names;
    }

    // A point of a row, in the window.
    QPoint At(const QWidget* Row, int X, int Y) const { return Row->mapTo(&Window(), QPoint(X, Y)); }

    // Dragged slowly, so that the drop line follows the pointer's last steps.
    void DragTo(const QWidget* From, QPoint To)
    {
        MoveTo(CentreOf(From));
        Press();
        MoveTo(CentreOf(From) + QPoint(0, 12));
        MoveTo(To + QPoint(20, 0));
        MoveTo(To);
        MoveTo(To);
        Release();
        Step(2);
    }

    static QWidget* Part(const QWidget* Owner, const QString& Name) { return Owner->findChild<QWidget*>(Name); }

    static int HiddenCount()
    {
        const auto Actors = UOutlineModule::Get()->GetActorList();
        return static_cast<int>(std::ranges::count_if(Actors, [](const AElementActor* Each) { return Each->bHidden; }));
    }
};

TEST_F(OutlineJourney, GroupDragHideSearchAndUndoThreeTimes)
{
    ASSERT_EQ(Rows(), QStringList({"沙发", "茶几", "书架"}));
    Screenshot("outline-three-boxes");

    KeyDown(Qt::Key_Control);
    Click(Row("沙发"));
    Click(Row("茶几"));
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 2u);
    Screenshot("outline-two-selected");
    Click(FindNamed("NewFolder"));
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">沙发", "书架"}));

    Drag(CentreOf(Row("书架")), CentreOf(Row("新建组")));
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">沙发", ">书架"}));

    // The top of a row drops before it; left of its indentation, one folder further out.
    DragTo(Row("书架"), At(Row("沙发"), 60, 3));
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">书架", ">沙发"}));
    DragTo(Row("茶几"), At(Row("书架"), 4, 3));
    EXPECT_EQ(Rows(), QStringList({"新建组", ">书架", "茶几", "沙发"})) << "a selected row takes the selection along";
    Tap(Qt::CTRL | Qt::Key_Z);
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">沙发", ">书架"}));

    Click(Part(Row("新建组"), "Hide"));
    Step(2);
    EXPECT_EQ(HiddenCount(), 3) << "the folder hides all that it holds";
    Screenshot("outline-folder-hidden");

    auto* Search = Find<USearchBoxWidget>();
    Click(Search);
    const FVector Standpoint = AMainCharacter::Get()->GetActorLocation();
    Type("fw");
    Step(10);
    EXPECT_THAT(AMainCharacter::Get()->GetActorLocation(), IsNear(Standpoint))
        << "letters typed in the field stay there";
    Tap(Qt::CTRL | Qt::Key_A);
    Tap(Qt::Key_Backspace);
    Type("书");
    Tap(Qt::Key_Return);
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"书架"})) << "a search lists elements flat";
    ASSERT_TRUE(Find<UButtonBaseWidget>([](UButtonBaseWidget& Each) { return Each.toolTip() == "清除"; }));
    Click(Find<UButtonBaseWidget>([](UButtonBaseWidget& Each) { return Each.toolTip() == "清除"; }));
    Step(2);
    EXPECT_TRUE(Search->GetText().isEmpty());
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">沙发", ">书架"}));

    QString Saved;
    UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Saved);

    // The last click was in the field; undo belongs to the scene.
    Click(Row("书架"));
    for (int Undo = 0; Undo < 3; ++Undo)
        Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"沙发", "茶几", "书架"}));
    EXPECT_EQ(HiddenCount(), 0);

    ReloadLeavingWork();
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Saved));
    Click(FindNamed("MainWorkScene"));
    Click(FindNamed("MainOutline"));
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"新建组", ">茶几", ">沙发", ">书架"})) << "the group is saved and restored";
    EXPECT_EQ(HiddenCount(), 3);
    QString SavedAgain;
    UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(SavedAgain);
    EXPECT_EQ(SavedAgain, Saved);
}

TEST_F(OutlineJourney, RowsAreRenamedDeletedBroughtBackAndFrozenAgainstClicks)
{
    Click(Row("茶几"), Qt::RightButton);
    Click(FindNamed("Rename"));
    Tap(Qt::CTRL | Qt::Key_A);
    Type("边桌");
    Click(FindNamed("ConfirmOk"));
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"沙发", "边桌", "书架"}));

    Click(Row("书架"), Qt::RightButton);
    EXPECT_EQ(UOutlineModule::Get()->GetSelectObjectList().size(), 1u) << "a right click selects the row alone";
    Click(FindNamed("Delete"));
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"沙发", "边桌"}));
    EXPECT_EQ(UOutlineModule::Get()->GetActorList().size(), 2u) << "the element has left the scene";
    Screenshot("outline-deleted");

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"沙发", "边桌", "书架"}));
    EXPECT_EQ(UOutlineModule::Get()->GetActorList().size(), 3u);
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_EQ(Rows(), QStringList({"沙发", "茶几", "书架"}));
    Tap(Qt::CTRL | Qt::Key_Y);
    Tap(Qt::CTRL | Qt::Key_Y);
    Step(2);
    EXPECT_EQ(Rows().size(), 2) << "redo renames and deletes again";

    Click(Row("边桌"));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectObjectList().size(), 1u);
    Click(At(Row("边桌"), 40, 200));
    EXPECT_TRUE(UOutlineModule::Get()->GetSelectObjectList().empty()) << "a click beside the rows clears the selection";

    Click(Part(Row("沙发"), "Freeze"));
    Click(Row("沙发"));
    EXPECT_TRUE(UOutlineModule::Get()->GetSelectObjectList().empty()) << "a frozen row cannot be selected";
}

QString FolderOf(const QString& Name, const QString& Inside = {})
{
    return QString(R"({"name":"%1","folded":false,"folders":[%2],"elements":[]})").arg(Name, Inside);
}

// The outline once took a folder beyond what a solution may hold, and the solution could then not be saved.
TEST_F(OutlineJourney, AFolderBeyondTheBoundOfFoldersIsNotMadeAndTheDesignerIsTold)
{
    QStringList Many;
    for (int Index = 0; Index < 1000; ++Index)
        Many << FolderOf("组");
    ExpectNoNewFolder(Many.join(','), "组", "一个方案最多只能有 1000 个文件夹，无法再添加");
}

TEST_F(OutlineJourney, AFolderBeyondTheBoundOfDepthIsNotMadeAndTheDesignerIsTold)
{
    // Sixteen deep below the top folder, the deepest innermost.
    QString Deep = FolderOf("最深");
    for (int Depth = 1; Depth < 16; ++Depth)
        Deep = FolderOf("层", Deep);
    ExpectNoNewFolder(Deep, "最深", "一个方案最多只能有 16 层文件夹嵌套，无法再添加");
}

TEST_F(OutlineJourney, ALampComesBackAsItWasSaved)
{
    const QString Lamp =
        R"({"id":20,"name":"台灯","hidden":false,"frozen":true,"matrix":[1,0,0,0,0,1,0,0,0,0,1,0,100,50,120,1],)"
        R"("materials":[],"content":{"kind":"light","shape":"spot","values":{"Intensity":8.3,)"
        R"("LightColor":{"R":1,"G":0.7,"B":0.4,"A":1},"Temperature":6500,"AttenuationRadius":650,)"
        R"("IndirectLightingIntensity":1,"SpecularScale":1,"CastShadows":true,"SourceRadius":2.5,)"
        R"("SoftSourceRadius":0,"SourceLength":0,"SourceWidth":64,"SourceHeight":64,"BarnDoorAngle":88,)"
        R"("BarnDoorLength":20,"InnerConeAngle":15.5,"OuterConeAngle":44}}})";
    QString Packed;
    ASSERT_TRUE(UScriptServices::PackText(
        QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":30,"outline":{"name":"","folded":false,)"
                R"("folders":[{"name":"灯","folded":true,"folders":[],"elements":[%1]}],"elements":[]}})")
            .arg(Lamp),
        Packed));
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
    Step(2);
    QString Saved;
    UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Saved);
    QString Text;
    UScriptServices::UnpackText(Saved, Text);
    EXPECT_THAT(Text.toStdString(), testing::HasSubstr(Lamp.toStdString()));
}

} // namespace
