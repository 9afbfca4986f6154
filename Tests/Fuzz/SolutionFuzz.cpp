#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Journeys/Harness/AppDriver.h"

// Solution files as the running application opens them: the document, packed as a file holds it, or the file's text
// as it stands. A refused file must leave the scene as it was, and an accepted one must be built and saved again.
namespace {

AppDriver* App = nullptr;

} // namespace

void FuzzSetUp()
{
    // Kept to the end of the process: ending the application after Qt's own state has gone at exit would crash.
    App = new AppDriver;
    App->Start();
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 2);
    QString File = QString::fromUtf8(Rest);
    if (Reader == 0)
        UScriptServices::PackText(QString::fromUtf8(Rest), File);
    UTypeScriptChannelSolution& Solution = *UTypeScriptChannelSolution::Get();
    if (Solution.OnInitSolution.ExecuteIfBound(File)) {
        App->Step(2);
        QString Saved;
        Solution.OnSerializeSolution.ExecuteIfBound(Saved);
    }
}
