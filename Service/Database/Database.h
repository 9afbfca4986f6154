#pragma once

#include "Platform/Core/Json.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// The text of a statement. Only a constant makes one, so nothing that a request brings can become SQL.
struct Sql {
    consteval Sql(const char* Text) : Text(Text) {}

    const char* Text;
};

using SqlValue = std::variant<std::nullptr_t, qint64, std::string_view>;

enum class EDatabaseAccess { Read, Write };

// The records of a data folder. Several threads and several processes may use them at once.
class Database {
public:
    // Creates the folder and the tables, or brings older tables up to date. Logs why when it gives nothing.
    static std::unique_ptr<Database> Open(const QString& DataDir);

    ~Database();

private:
    friend class Transaction;

    // A file as the system knows it, whatever its name.
    struct FFileIdentity {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        bool operator==(const FFileIdentity&) const = default;
    };
    struct FFileState {
        FFileIdentity Identity;
        bool bImmutable = false;
    };

    static std::optional<FFileState> StateOf(const QString& Path);
    // Whether the database file and its two companions are still the files that were opened, and may be written.
    // One that was deleted or replaced would take writes that the next start never finds, so once one is gone the
    // records are refused for the rest of the run. One that was made immutable is refused while it is: SQLite maps
    // the log's index into memory, and a write to a page of an immutable file kills the process. The log says why.
    bool IsUsable();
    // The first of the database file and its companions that cannot be written, if one cannot.
    static std::optional<QString> ImmutableFileOf(const QString& Path);

    QString Path;
    std::array<std::optional<FFileIdentity>, 3> Opened;
    std::atomic<bool> bLost = false;
    std::atomic<bool> bToldImmutable = false;

    struct Connection {
        ~Connection();
        bool Open(const QString& Path, Sql Setup);
        // Lets go of the connection without closing it, which would write.
        void Abandon();

        sqlite3* Handle = nullptr;
        std::unordered_map<const char*, sqlite3_stmt*> Statements;
        std::mutex Mutex;
    };

    // Two, so that a list never waits for a save to reach the disk.
    Connection Reader;
    Connection Writer;
};

// All or nothing: what is not committed is undone. It begins with its first statement, so slow work done before that
// holds nobody up. After a statement has failed, the others find nothing and Commit refuses.
class Transaction {
public:
    Transaction(Database& Records, EDatabaseAccess Access);
    ~Transaction();

    // An array of objects keyed by column name. Columns named "id" or "..._id" come as texts, as replies carry them.
    Json Rows(Sql Statement, const auto&... Values) { return Execute(Statement, {ToValue(Values)...}); }

    std::optional<Json> Row(Sql Statement, const auto&... Values)
    {
        Json Found = Rows(Statement, Values...);
        return Found.empty() ? std::nullopt : std::make_optional<Json>(std::move(Found.front()));
    }

    // The first column of the first row.
    std::optional<qint64> Number(Sql Statement, const auto&... Values)
    {
        return FirstNumber(Rows(Statement, Values...));
    }

    // Whether it changed a row.
    bool Run(Sql Statement, const auto&... Values)
    {
        Rows(Statement, Values...);
        return ChangedRows() > 0;
    }

    // Several statements without values.
    void RunScript(Sql Statements);

    // True once the changes are on the disk.
    [[nodiscard]] bool Commit();

    bool HasFailed() const { return bFailed; }
    // The failure was the disk's, which had no room.
    bool IsDiskFull() const { return bDiskFull; }

private:
    template <class T>
    static SqlValue ToValue(const T& Value)
    {
        if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
            return static_cast<qint64>(Value);
        else if constexpr (requires { Value.has_value(); })
            return Value ? ToValue(*Value) : nullptr;
        else
            return std::string_view(Value);
    }

    static std::optional<qint64> FirstNumber(const Json& Found);
    Json Execute(Sql Statement, std::initializer_list<SqlValue> Values);
    sqlite3_stmt* Prepare(Sql Statement);
    int ChangedRows() const;
    bool Begin();
    bool Check(int ResultCode);

    Database& Records;
    Database::Connection& Connection;
    const EDatabaseAccess Access;
    std::unique_lock<std::mutex> Lock;
    bool bFailed = false;
    bool bDiskFull = false;
};
