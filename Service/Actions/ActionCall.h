#pragma once

#include "Service/Database/Database.h"
#include "Service/Store/Page.h"

#include <vector>

class FileStore;

// The "err_code" of a reply.
enum class EServiceError {
    BadRequest = 400,
    WrongPassword = 401,
    Forbidden = 403,
    NotFound = 404,
    TooLarge = 413,
    TooManyTries = 429,
    Internal = 500,
    Busy = 503,
    UseLocalConfig = 8701,
    SignedOut = 44444, // sends the application back to its login view, with the message
};

struct FServiceError {
    Json ToEnvelope() const { return {{"err_code", Code}, {"err_msg", Message}}; }

    EServiceError Code;
    std::string Message;
};

inline const FServiceError StorageError{EServiceError::Internal, "服务器无法读写数据，请稍后重试"};
inline const FServiceError DiskFullError{EServiceError::Internal, "服务器的磁盘已满，未能写入，请腾出空间后重试"};
// The error for a write that failed: the disk's being full, or any other.
const FServiceError& WriteErrorOf(bool bDiskFull);
// The error for a file that this thread failed to write, by why the file layer says it failed.
const FServiceError& FileWriteError();

// Members by name. Unlike Json it never copies them as it grows, which hostile nesting would make fatal.
using ParameterMap = nlohmann::json;

// What the HTTP layer knows of a request, apart from its body.
struct FCallContext {
    Database& Records;
    const FileStore& Files;
    bool bCreatesAccounts = false;
    std::string BaseUrl; // the service's own, ending with "/"
    std::string LoginToken;
    std::optional<qint64> UserId;
    std::string Peer; // the client's address
};

// One run of an action. The first failure becomes the reply and undoes all that the action did in Db, so an action
// may read its parameters and go on without checking each: a bad one reads as empty or 0.
class ActionCall : public FCallContext {
public:
    ActionCall(const FCallContext& Context, EDatabaseAccess Access, ParameterMap Parameters);
    ActionCall(const ActionCall&) = delete;
    ActionCall& operator=(const ActionCall&) = delete;
    ~ActionCall();

    // For the actions that need a login.
    qint64 User() const { return UserId.value_or(0); }

    std::string_view Text(const char* Key);
    std::optional<std::string_view> OptionalText(const char* Key);
    // Not blank, and of a length that a list can show.
    std::string_view Name(const char* Key);
    // Decimal digits in a text.
    qint64 Number(const char* Key);
    // Nothing when it is missing or empty.
    std::optional<qint64> OptionalNumber(const char* Key);
    // Without repeats.
    std::vector<qint64> Numbers(const char* Key);
    // "curr_page", from 1, and "page_count".
    FPageRange PageRange();

    // These three give whether the condition holds.
    bool Require(bool bCondition, const FServiceError& Error);
    bool RequireValid(bool bCondition, const char* Key);
    // Another user's record is reported like one that does not exist.
    bool RequireFound(bool bCondition);

    bool HasFailed() const { return Failure || Db.HasFailed(); }

    // Writes a file that belongs to this call: once the call fails, or its records cannot be committed, the file
    // is removed again, so that no upload is kept half made. A failed write fails the call and is logged.
    bool WriteFile(const QString& Name, QByteArrayView Bytes);

    // Commits, unless the call has failed, and gives the envelope.
    Json Finish();

    Transaction Db;
    Json Reply{{"err_code", 0}};

private:
    qint64 ToNumber(std::string_view Digits, const char* Key);

    void RemoveWrittenFiles();

    const ParameterMap Parameters;
    std::optional<FServiceError> Failure;
    std::vector<QString> WrittenFiles;
};
