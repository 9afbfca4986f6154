#include "Service/Database/Database.h"

#include "Service/Database/Schema.h"

#include <QDir>
#include <QLockFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>

namespace {

// How long to wait for another process. The application gives a request up after 30 seconds.
constexpr int BusyTimeoutMs = 20'000;

struct ValueBinder {
    int operator()(std::nullptr_t) const { return sqlite3_bind_null(Statement, Index); }
    int operator()(qint64 Number) const { return sqlite3_bind_int64(Statement, Index, Number); }
    int operator()(std::string_view Text) const
    {
        return sqlite3_bind_text64(Statement, Index, Text.empty() ? "" : Text.data(), Text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }

    sqlite3_stmt* Statement;
    int Index;
};

Json ReadRow(sqlite3_stmt* Statement)
{
    Json Row = Json::object();
    for (int Column = 0; Column < sqlite3_column_count(Statement); ++Column) {
        const std::string Name = sqlite3_column_name(Statement, Column);
        const int Type = sqlite3_column_type(Statement, Column);
        if (Type == SQLITE_NULL) {
            Row[Name] = nullptr;
        } else if (Type == SQLITE_INTEGER && Name != "id" && !Name.ends_with("_id")) {
            Row[Name] = sqlite3_column_int64(Statement, Column);
        } else {
            const auto* Text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, Column));
            Row[Name] = std::string(Text, sqlite3_column_bytes(Statement, Column));
        }
    }
    return Row;
}

// The database file, its write-ahead log and the log's index, which SQLite keeps open while any connection lives.
std::array<QString, 3> FilesOf(const QString& Path)
{
    return {Path, Path + "-wal", Path + "-shm"};
}

// SQLite gives its journal files the permissions of this one.
bool CreateForOwnerOnly(const QString& Path)
{
    return QFile::exists(Path) || QFile(Path).open(QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

std::unique_ptr<Database> Database::Open(const QString& DataDir)
{
    // A new file cannot be switched to write-ahead logging while another process is opening it.
    const QString Path = DataDir + "/Service.db";
    QLockFile Opening(Path + ".lock");
    if (!QDir().mkpath(DataDir) || !Opening.tryLock(BusyTimeoutMs) || !CreateForOwnerOnly(Path)) {
        qWarning("Cannot write to the data folder %s", qUtf8Printable(DataDir));
        return nullptr;
    }

    if (const std::optional<QString> Immutable = ImmutableFileOf(Path)) {
        qWarning("%s cannot be written", qUtf8Printable(*Immutable));
        return nullptr;
    }

    auto Records = std::make_unique<Database>();
    Records->Path = Path;
    const bool bOpen =
        Records->Writer.Open(Path, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON") &&
        Schema::BringUpToDate(*Records) && Records->Reader.Open(Path, "PRAGMA query_only = ON");
    if (!bOpen)
        return nullptr;
    const std::array<QString, 3> Names = FilesOf(Path);
    for (std::size_t Index = 0; Index < Names.size(); ++Index) {
        const std::optional<FFileState> State = StateOf(Names[Index]);
        if (!State) {
            qWarning("The records in %s vanished as they were opened", qUtf8Printable(Path));
            return nullptr;
        }
        Records->Opened[Index] = State->Identity;
    }
    return Records->IsUsable() ? std::move(Records) : nullptr;
}

std::optional<Database::FFileState> Database::StateOf(const QString& Path)
{
    struct statx Info {};
    if (statx(AT_FDCWD, QFile::encodeName(Path).constData(), 0, STATX_INO, &Info) != 0)
        return std::nullopt;
    return FFileState{{makedev(Info.stx_dev_major, Info.stx_dev_minor), Info.stx_ino},
                      (Info.stx_attributes_mask & Info.stx_attributes & STATX_ATTR_IMMUTABLE) != 0};
}

bool Database::IsUsable()
{
    // Until Open has found the files, there is nothing to compare them with.
    if (!Opened.front())
        return true;
    if (bLost)
        return false;
    const std::array<QString, 3> Names = FilesOf(Path);
    QStringList Gone;
    QStringList Immutable;
    for (std::size_t Index = 0; Index < Names.size(); ++Index) {
        const std::optional<FFileState> State = StateOf(Names[Index]);
        if (!State || State->Identity != Opened[Index])
            Gone << Names[Index] + (State ? " (replaced)" : " (deleted)");
        else if (State->bImmutable)
            Immutable << Names[Index];
    }
    // Every file that changed is named, not only the first one looked at.
    if (!Gone.isEmpty()) {
        if (!bLost.exchange(true))
            qCritical("%s: deleted or replaced while the service ran; no records are read or written until the "
                      "service is started again",
                      qUtf8Printable(Gone.join(", ")));
        return false;
    }
    const bool bImmutable = !Immutable.isEmpty();
    if (bImmutable && !bToldImmutable.exchange(true))
        qCritical("%s: marked immutable, so it cannot be written; no records are read or written while it is",
                  qUtf8Printable(Immutable.join(", ")));
    if (!bImmutable && bToldImmutable.exchange(false))
        qWarning("The records in %s can be written again", qUtf8Printable(Path));
    return !bImmutable;
}

Database::~Database()
{
    // Closing the last connection writes to the log's index, which would end the process while that is immutable.
    // The system lets go of the files at exit, and the next start recovers the log.
    if (ImmutableFileOf(Path)) {
        qWarning("The records in %s are left as they are, since they cannot be written", qUtf8Printable(Path));
        Writer.Abandon();
        Reader.Abandon();
    }
}

std::optional<QString> Database::ImmutableFileOf(const QString& Path)
{
    for (const QString& Name : FilesOf(Path))
        if (const std::optional<FFileState> State = StateOf(Name); State && State->bImmutable)
            return Name;
    return std::nullopt;
}

void Database::Connection::Abandon()
{
    Statements.clear();
    Handle = nullptr;
}

Database::Connection::~Connection()
{
    for (const auto& [Text, Statement] : Statements)
        sqlite3_finalize(Statement);
    sqlite3_close(Handle);
}

bool Database::Connection::Open(const QString& Path, Sql Setup)
{
    const bool bOpen = sqlite3_open_v2(qUtf8Printable(Path), &Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                       nullptr) == SQLITE_OK &&
                       sqlite3_busy_timeout(Handle, BusyTimeoutMs) == SQLITE_OK &&
                       sqlite3_exec(Handle, Setup.Text, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!bOpen)
        qWarning("Cannot open %s: %s", qUtf8Printable(Path), sqlite3_errmsg(Handle));
    return bOpen;
}

Transaction::Transaction(Database& Records, EDatabaseAccess Access)
    : Records(Records),
      Connection(Access == EDatabaseAccess::Write ? Records.Writer : Records.Reader),
      Access(Access),
      Lock(Connection.Mutex, std::defer_lock)
{
}

Transaction::~Transaction()
{
    if (Lock && !sqlite3_get_autocommit(Connection.Handle))
        sqlite3_exec(Connection.Handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::RunScript(Sql Statements)
{
    if (Begin())
        Check(sqlite3_exec(Connection.Handle, Statements.Text, nullptr, nullptr, nullptr));
}

bool Transaction::Commit()
{
    if (Lock)
        RunScript("COMMIT");
    if (Lock && !bFailed)
        Lock.unlock();
    return !bFailed;
}

std::optional<qint64> Transaction::FirstNumber(const Json& Found)
{
    if (Found.empty())
        return std::nullopt;
    return JsonUtil::AsNumber(Found.front().front());
}

Json Transaction::Execute(Sql Statement, std::initializer_list<SqlValue> Values)
{
    Json Found = Json::array();
    sqlite3_stmt* Prepared = Prepare(Statement);
    if (!Prepared)
        return Found;

    int Index = 0;
    for (const SqlValue& Value : Values)
        Check(std::visit(ValueBinder{Prepared, ++Index}, Value));
    while (!bFailed && sqlite3_step(Prepared) == SQLITE_ROW)
        Found.push_back(ReadRow(Prepared));
    Check(sqlite3_reset(Prepared));
    sqlite3_clear_bindings(Prepared);
    if (bFailed)
        Found.clear();
    return Found;
}

sqlite3_stmt* Transaction::Prepare(Sql Statement)
{
    if (!Begin())
        return nullptr;
    sqlite3_stmt*& Prepared = Connection.Statements[Statement.Text];
    if (!Prepared)
        Check(sqlite3_prepare_v3(Connection.Handle, Statement.Text, -1, SQLITE_PREPARE_PERSISTENT, &Prepared, nullptr));
    return Prepared;
}

int Transaction::ChangedRows() const
{
    return bFailed ? 0 : sqlite3_changes(Connection.Handle);
}

bool Transaction::Begin()
{
    if (Lock)
        return !bFailed;
    Lock.lock();
    if (!Records.IsUsable()) {
        bFailed = true;
        return false;
    }
    // A writer takes the file's lock at once: one that read first could not wait for another process later.
    const char* Statement = Access == EDatabaseAccess::Write ? "BEGIN IMMEDIATE" : "BEGIN";
    return Check(sqlite3_exec(Connection.Handle, Statement, nullptr, nullptr, nullptr));
}

bool Transaction::Check(int ResultCode)
{
    if (ResultCode != SQLITE_OK && !std::exchange(bFailed, true)) {
        // SQLite's message does not say which file, nor what the system answered.
        const int SystemError = sqlite3_system_errno(Connection.Handle);
        qWarning("Database error in %s (or its -wal or -shm): %s%s%s", qUtf8Printable(Records.Path),
                 sqlite3_errmsg(Connection.Handle), SystemError ? "; the system said: " : "",
                 SystemError ? std::strerror(SystemError) : "");
        bDiskFull = (ResultCode & 0xff) == SQLITE_FULL || sqlite3_errcode(Connection.Handle) == SQLITE_FULL;
    }
    return !bFailed;
}
