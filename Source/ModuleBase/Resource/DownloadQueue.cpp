#include "ModuleBase/Resource/DownloadQueue.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Resource/PakUnit.h"
#include "ModuleBase/Resource/PathUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Pak/PakMount.h"
#include "Platform/Pak/PakWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr std::chrono::minutes RecentTime(5);

bool IsFile(const QString& Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

PathRecord ItemRecord(EResourceKind Kind, const QString& Path)
{
    return PathRecord{.Kind = Kind, .Path = Path};
}

// A server that answers with an error page instead of the list.
bool IsErrorPage(const QString& Line)
{
    return Line.contains(u"访问失败") || Strings::ContainsIgnoreCase(Line, "html>") ||
           Strings::ContainsIgnoreCase(Line, "<html");
}

} // namespace

// One path that is fetched, and the records that wait for it.
struct DownloadQueue::FItem {
    EResourceKind Kind = EResourceKind::Asset;
    QString Path;
    std::vector<std::weak_ptr<PathRecord>> Records;

    void Join(const std::shared_ptr<PathRecord>& Record, EResourceState State)
    {
        Record->State = State;
        Records.push_back(Record);
    }
    void SetState(EResourceState State)
    {
        for (const std::weak_ptr<PathRecord>& Weak : Records)
            if (const std::shared_ptr<PathRecord> Record = Weak.lock())
                Record->State = State;
    }
};

// One download of one file. Its result is known on the game thread.
struct DownloadQueue::FTransfer {
    // The download client went away before the file was whole, as at the end of a run: it never finishes, and what
    // it left on disk is a part of the file.
    bool IsAbandoned() const { return !bDone && !Client.IsAlive(); }

    WeakOwner Client = WeakOwner::None();
    QString LocalPath;
    bool bDone = false;
    bool bSuccess = false;
};

// The work for one path. For an asset: the dependency lists of the asset and of everything they name, one after
// another, then the packs, then the mount.
class DownloadQueue::FExecute : public std::enable_shared_from_this<FExecute> {
public:
    explicit FExecute(std::shared_ptr<FItem> InGroup) : Group(std::move(InGroup)) { Assets.push_back(Group->Path); }

    // Says whether it is over.
    bool Advance(DownloadQueue& Queue)
    {
        if (bOver)
            return true;
        // Fetched afresh, by the client there is now.
        if (Waiting && Waiting->IsAbandoned()) {
            QFile::remove(Waiting->LocalPath);
            Waiting.reset();
        }
        if (Group->Kind != EResourceKind::Asset)
            return AdvancePlain(Queue);
        while (DependCursor < std::ssize(Assets))
            if (!AdvanceDependency(Queue))
                return bOver;
        while (AssetCursor < std::ssize(Assets))
            if (!AdvanceAsset(Queue))
                return bOver;
        return Finish(MountAll());
    }

    bool IsOver() const { return bOver; }

    std::shared_ptr<FItem> Group;
    bool bSuccess = false;

private:
    bool Finish(bool bResult)
    {
        bSuccess = bResult;
        bOver = true;
        return true;
    }

    bool AdvancePlain(DownloadQueue& Queue)
    {
        const PathRecord Record = ItemRecord(Group->Kind, Group->Path);
        const QString LocalPath = PathUnit::GetLocalPath(Record);
        if (!Waiting)
            Waiting = Queue.FindOrStartTransfer(PathUnit::GetDownloadPath(Record), LocalPath);
        if (!Waiting->bDone)
            return false;
        if (!Waiting->bSuccess)
            Log(ELogLevel::Error, Group->Path);
        return Finish(Waiting->bSuccess && IsFile(LocalPath));
    }

    // True when the list at the cursor has been read.
    bool AdvanceDependency(DownloadQueue& Queue)
    {
        const PathRecord Record = ItemRecord(EResourceKind::Asset, Assets[DependCursor]);
        const QString ListPath = PathUnit::GetLocalPath(Record, true);
        if (ListPath.isEmpty())
            return Finish(false), false;
        if (!Waiting && !IsFile(ListPath))
            Waiting = Queue.FindOrStartTransfer(PathUnit::GetDownloadPath(Record, true), ListPath);
        if (Waiting && !Waiting->bDone)
            return false;
        const bool bFetched = !Waiting || Waiting->bSuccess;
        Waiting.reset();
        if (!bFetched) {
            Log(ELogLevel::Error, Record.Path);
            return Finish(false), false;
        }
        if (!AppendDepend(ListPath))
            return Finish(false), false;
        ++DependCursor;
        return true;
    }

    bool AppendDepend(const QString& ListPath)
    {
        const std::optional<QByteArray> Text = Files::Read(ListPath);
        const std::vector<QString> Lines = PakDependencies::Parse(Text.value_or(""));
        if (!Text || std::ranges::any_of(Lines, IsErrorPage)) {
            // A later request fetches it afresh.
            Log(ELogLevel::Error, ListPath);
            QFile::remove(ListPath);
            return false;
        }
        for (const QString& Line : Lines)
            if (std::ranges::none_of(Assets,
                                     [&](const QString& Known) { return Strings::EqualsIgnoreCase(Known, Line); }))
                Assets.push_back(Line);
        return true;
    }

    // True when the pack at the cursor is on disk or its download is over; a failed download leaves the mount to
    // decide.
    bool AdvanceAsset(DownloadQueue& Queue)
    {
        const PathRecord Record = ItemRecord(EResourceKind::Asset, Assets[AssetCursor]);
        const QString PakPath = PathUnit::GetLocalPath(Record);
        if (PakPath.isEmpty())
            return Finish(false), false;
        if (!Waiting && !IsFile(PakPath))
            Waiting = Queue.FindOrStartTransfer(PathUnit::GetDownloadPath(Record), PakPath);
        if (Waiting && !Waiting->bDone)
            return false;
        if (Waiting && !Waiting->bSuccess)
            Log(ELogLevel::Error, Record.Path);
        Waiting.reset();
        ++AssetCursor;
        return true;
    }

    bool MountAll() const
    {
        std::vector<QString> PakPaths;
        PakPaths.reserve(Assets.size());
        for (const QString& Path : Assets)
            PakPaths.push_back(PathUnit::GetLocalPath(ItemRecord(EResourceKind::Asset, Path)));
        return PakUnit::MountPak(PakPaths);
    }

    // The group first, then what the lists name, in the order found.
    std::vector<QString> Assets;
    qsizetype DependCursor = 0;
    qsizetype AssetCursor = 0;
    std::shared_ptr<FTransfer> Waiting;
    bool bOver = false;
};

DownloadQueue& DownloadQueue::Get()
{
    static DownloadQueue Queue;
    return Queue;
}

void DownloadQueue::Append(const std::shared_ptr<PathRecord>& Record)
{
    Record->State = EResourceState::New;
    const bool bAsset = Record->Kind == EResourceKind::Asset;
    // What was had counts while its file is there: another resource folder, or an emptied one, fetches it afresh.
    if (bAsset && !PakMount::IsMounted(PathUnit::GetLocalPath(*Record)))
        Mounted.erase(Strings::ToLowerAscii(Record->Path));
    if (!bAsset && !IsFile(PathUnit::GetLocalPath(*Record)))
        Recent.erase(Record->Path);
    if (bAsset ? Mounted.contains(Strings::ToLowerAscii(Record->Path)) : Recent.contains(Record->Path)) {
        Record->State = EResourceState::Ready;
        return;
    }
    if (const auto* Item = FindValue(Pending, Record->Path))
        return (*Item)->Join(Record, EResourceState::Queued);
    for (const std::shared_ptr<FExecute>& Execute : Running)
        if (Execute->Group->Kind == Record->Kind && Strings::EqualsIgnoreCase(Execute->Group->Path, Record->Path))
            return Execute->Group->Join(Record, EResourceState::Downloading);
    if (!bAsset && IsFile(PathUnit::GetLocalPath(*Record))) {
        Record->State = EResourceState::Ready;
        return;
    }
    auto Item = std::make_shared<FItem>(FItem{.Kind = Record->Kind, .Path = Record->Path});
    Item->Join(Record, EResourceState::Queued);
    Pending[Record->Path] = std::move(Item);
}

void DownloadQueue::Tick()
{
    while (!Pending.empty() && std::ssize(Running) < MaxRunning) {
        std::shared_ptr<FItem> Item = Pending.begin()->second;
        Pending.erase(Pending.begin());
        Start(Item);
    }
    // A completion may append to the list, so walk by index.
    for (std::size_t Index = 0; Index < Running.size(); ++Index) {
        const std::shared_ptr<FExecute> Execute = Running[Index];
        if (Execute->Advance(*this))
            Complete(*Execute);
    }
    std::erase_if(Running, [](const std::shared_ptr<FExecute>& Execute) { return Execute->IsOver(); });
    // On a clock that does not jump: a wall clock set back would keep a file recent for as long again.
    const auto Now = std::chrono::steady_clock::now();
    for (auto Entry = Recent.begin(); Entry != Recent.end();)
        Entry = Now - Entry->second > RecentTime ? Recent.erase(Entry) : std::next(Entry);
    std::erase_if(Transfers, [](const auto& Entry) { return Entry.second.expired(); });
}

void DownloadQueue::Start(const std::shared_ptr<FItem>& Item)
{
    Item->SetState(EResourceState::Downloading);
    Running.push_back(std::make_shared<FExecute>(Item));
}

void DownloadQueue::Complete(FExecute& Execute)
{
    FItem& Group = *Execute.Group;
    if (Execute.bSuccess) {
        if (Group.Kind == EResourceKind::Asset)
            Mounted.insert(Strings::ToLowerAscii(Group.Path));
        else
            Recent[Group.Path] = std::chrono::steady_clock::now();
    }
    Group.SetState(Execute.bSuccess ? EResourceState::Ready : EResourceState::Failed);
    // A record that asks later finds the path mounted or recent, or starts anew.
    Group.Records.clear();
}

std::shared_ptr<DownloadQueue::FTransfer> DownloadQueue::FindOrStartTransfer(const QString& Address,
                                                                             const QString& LocalPath)
{
    if (const auto Found = Transfers.find(LocalPath); Found != Transfers.end())
        if (std::shared_ptr<FTransfer> Running = Found->second.lock(); Running && !Running->IsAbandoned())
            return Running;
    auto Transfer = std::make_shared<FTransfer>();
    Transfer->LocalPath = LocalPath;
    Transfers[LocalPath] = Transfer;
    NetHelper* Net = NetHelper::Get();
    if (Address.isEmpty() || !Net) {
        Transfer->bDone = true;
        return Transfer;
    }
    Transfer->Client = Net;
    Net->NewDownload(Address, LocalPath)
        ->OnComplete.Add(Transfer, [Weak = std::weak_ptr(Transfer)](NetResponse& Reply) {
            if (const std::shared_ptr<FTransfer> Done = Weak.lock()) {
                Done->bDone = true;
                Done->bSuccess = Reply.bSuccess;
            }
        });
    return Transfer;
}
