#include "ModuleBase/Library/LibraryModule.h"
#include "Platform/Core/Paths.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Service/Support/LibrarySeed.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/List/ListPanels.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

ULibraryView& Page()
{
    return *Cast<ULibraryView>(UBaseMainView::Get()->FindPage(EViewPageType::Library));
}

// Every tile in sight shows its picture.
bool TilesShown()
{
    const ULibraryView& View = Page();
    if (View.IsLoading() || View.TLVContent->GetNumItems() == 0)
        return false;
    int Shown = 0;
    for (const FListItem& Item : View.TLVContent->GetListItems())
        if (const auto* Tile = View.TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Item.get())) {
            if (!Tile->HasPicture())
                return false;
            ++Shown;
        }
    return Shown > 0;
}

// From the click on a class to its first page of tiles with their pictures, the pictures being in the cache already.
void LibraryFirstPage(benchmark::State& State)
{
    LibrarySeed::Fill(Paths::Combine(Paths::ProjectDir(), "ServiceData"));
    AppDriver App;
    App.Start();
    App.SignIn();
    App.Click(App.FindNamed("MainWorkScene"));
    App.Step(2);
    App.Click(App.FindNamed("MainLibrary"));
    if (!App.WaitUntil([&] { return App.FindNamed("Title:客厅"); })) {
        State.SkipWithError("The library did not open");
        return;
    }
    App.Click(App.FindNamed("Sub:沙发"));
    if (!App.WaitUntil(TilesShown)) {
        State.SkipWithError("The pictures did not arrive");
        return;
    }
    for (auto _ : State) {
        App.Click(App.FindNamed("LibraryItem:茶几"));
        if (!App.WaitUntil([] { return !Page().IsLoading() && Page().TLVContent->GetNumItems() == 0; }))
            State.SkipWithError("The other class did not show");
        App.Step(2);
        QElapsedTimer Clock;
        Clock.start();
        App.Click(App.FindNamed("LibraryItem:沙发"));
        if (!App.WaitUntil(TilesShown))
            State.SkipWithError("The tiles did not show");
        State.SetIterationTime(static_cast<double>(Clock.nsecsElapsed()) * 1e-9);
    }
    State.counters["tiles"] = Page().TLVContent->GetNumItems();
    App.Stop();
}

} // namespace

BENCHMARK(LibraryFirstPage)->Name("Library/FirstPage")->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
