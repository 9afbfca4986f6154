#include "ModuleBase/Center/CenterModule.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Paths.h"
#include "Service/Store/Folders.h"
#include "Service/Store/Items.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/List/ListPanels.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 10'000;
constexpr int TopFolderCount = 50;
constexpr int FoldersBelowEach = 9;
// Of the files, these lie in each of the two folders that are opened in turn; the rest lie at the root.
constexpr int FilesInOpened = 3'000;

UUserView& Page()
{
    return *Cast<UUserView>(UBaseMainView::Get()->FindPage(EViewPageType::User));
}

// 500 folders, two of which hold many solutions, and the rest of 10,000 solutions at the root. Gives the ids of the
// two folders.
std::vector<qint64> Fill(const QString& UserName)
{
    const std::unique_ptr<Database> Records = Database::Open(Paths::Combine(Paths::ProjectDir(), "ServiceData"));
    Transaction Db(*Records, EDatabaseAccess::Write);
    const std::optional<Json> User = Db.Row("SELECT id FROM users WHERE name = ?", UserName.toStdString());
    if (!User)
        return {};
    const Json& Id = (*User)["id"];
    const qint64 UserId = Id.is_string() ? std::stoll(Id.get<std::string>()) : Id.get<qint64>();
    std::vector<qint64> Opened;
    for (int Top = 0; Top < TopFolderCount; ++Top) {
        const std::string Name = "文件夹 " + std::to_string(Top);
        const std::optional<qint64> Parent =
            Folders::Add(Db, UserId, EKind::Solution, RootFolderOf(EKind::Solution), Name);
        for (int Below = 0; Parent && Below < FoldersBelowEach; ++Below)
            Folders::Add(Db, UserId, EKind::Solution, *Parent, Name + "-" + std::to_string(Below));
        if (Parent && Top < 2)
            Opened.push_back(*Parent);
    }
    const std::string File(4096, 'x');
    for (int Index = 0; Index < FileCount && Opened.size() == 2; ++Index) {
        const std::string Name = "方案 " + Config::RandomText(8).toStdString();
        const qint64 Folder = Index < 2 * FilesInOpened ? Opened[Index % 2] : RootFolderOf(EKind::Solution);
        Items::Add(Db, {UserId, EKind::Solution, Folder, Name, "", File});
    }
    return Db.Commit() ? Opened : std::vector<qint64>{};
}

bool PageShown()
{
    const UUserView& View = Page();
    return !View.IsLoading() && View.TLVList->GetNumItems() == View.OnePageCallCount &&
           View.TLVList->GetEntryWidgetFromItem(View.TLVList->GetListItems().front().get());
}

// From the click on a folder of the tree to its first page of tiles, in an account of 10,000 files and 500 folders.
void CenterOpen(benchmark::State& State)
{
    // Each run fills an account of its own, so that repetitions find the same tree.
    static int Runs = 0;
    const QString UserName = "设计师" + QString::number(++Runs);
    AppDriver App;
    App.Start();
    App.SignIn(UserName);
    const std::vector<qint64> Opened = Fill(UserName);
    if (Opened.empty())
        return State.SkipWithError("The account could not be filled");
    App.Click(App.FindNamed("MainUser"));
    if (!App.WaitUntil([] { return Page().TEVTree->GetNumItems() == TopFolderCount && PageShown(); }))
        return State.SkipWithError("The user centre did not open");
    const auto FolderNode = [&](int Index) { return App.FindNamed("Dir:文件夹 " + QString::number(Index)); };
    int Round = 0;
    for (auto _ : State) {
        QWidget* Node = FolderNode(Round % 2);
        if (!Node)
            return State.SkipWithError("The folder is not in sight");
        QElapsedTimer Clock;
        Clock.start();
        App.Click(Node);
        if (!App.WaitUntil([&] { return PageShown() && Page().GetFillCount() > 0; }))
            return State.SkipWithError("The folder's page did not show");
        State.SetIterationTime(static_cast<double>(Clock.nsecsElapsed()) * 1e-9);
        ++Round;
    }
    State.counters["folders"] = TopFolderCount * (1 + FoldersBelowEach);
    App.Stop();
}

} // namespace

BENCHMARK(CenterOpen)->Name("Center/Open")->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
