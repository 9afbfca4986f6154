#include "Service/Actions/ActionCall.h"

#include "Platform/Core/Files.h"
#include "Service/Store/FileStore.h"

#include <charconv>

namespace {

constexpr int MaxNameLength = 255;
constexpr qint64 MaxPageSize = 1000;
constexpr std::size_t MaxListLength = 10'000;

} // namespace

ActionCall::ActionCall(const FCallContext& Context, EDatabaseAccess Access, ParameterMap Parameters)
    : FCallContext(Context), Db(Records, Access), Parameters(std::move(Parameters))
{
}

ActionCall::~ActionCall()
{
    // A call that never finished, or finished with a failure, keeps none of its files.
    RemoveWrittenFiles();
}

bool ActionCall::WriteFile(const QString& Name, QByteArrayView Bytes)
{
    if (HasFailed())
        return false;
    if (!Files.Write(Name, Bytes)) {
        qWarning("Cannot write the uploaded file %s", qUtf8Printable(Files::DescribeLastWriteFailure()));
        return Require(false, FileWriteError());
    }
    WrittenFiles.push_back(Name);
    return true;
}

void ActionCall::RemoveWrittenFiles()
{
    for (const QString& Name : std::exchange(WrittenFiles, {}))
        Files.Remove(Name);
}

std::string_view ActionCall::Text(const char* Key)
{
    const std::optional<std::string_view> Value = OptionalText(Key);
    RequireValid(Value.has_value(), Key);
    return Value.value_or("");
}

std::optional<std::string_view> ActionCall::OptionalText(const char* Key)
{
    const auto Value = Parameters.find(Key);
    if (Value == Parameters.end() || !RequireValid(Value->is_string(), Key))
        return std::nullopt;
    return Value->get_ref<const std::string&>();
}

std::string_view ActionCall::Name(const char* Key)
{
    const std::string_view Value = Text(Key);
    const QString Characters = QString::fromUtf8(Value);
    Require(!Characters.trimmed().isEmpty(), {EServiceError::BadRequest, "名称不能为空"});
    Require(Characters.size() <= MaxNameLength, {EServiceError::BadRequest, "名称过长"});
    return Value;
}

qint64 ActionCall::Number(const char* Key)
{
    return ToNumber(Text(Key), Key);
}

std::optional<qint64> ActionCall::OptionalNumber(const char* Key)
{
    const std::string_view Digits = OptionalText(Key).value_or("");
    return Digits.empty() ? std::nullopt : std::optional(ToNumber(Digits, Key));
}

std::vector<qint64> ActionCall::Numbers(const char* Key)
{
    const auto List = Parameters.find(Key);
    if (!RequireValid(List != Parameters.end() && List->is_array() && List->size() <= MaxListLength, Key))
        return {};

    std::set<qint64> Values;
    for (const ParameterMap& Element : *List) {
        if (RequireValid(Element.is_string(), Key))
            Values.insert(ToNumber(Element.get_ref<const std::string&>(), Key));
    }
    return {Values.begin(), Values.end()};
}

FPageRange ActionCall::PageRange()
{
    const qint64 Page = OptionalNumber("curr_page").value_or(1);
    const qint64 Size = Number("page_count");
    if (!RequireValid(Page >= 1, "curr_page") || !RequireValid(Size >= 1 && Size <= MaxPageSize, "page_count"))
        return {};
    return {Size, (Page - 1) * Size};
}

bool ActionCall::Require(bool bCondition, const FServiceError& Error)
{
    if (!bCondition && !HasFailed())
        Failure = Error;
    return bCondition;
}

bool ActionCall::RequireValid(bool bCondition, const char* Key)
{
    return bCondition || Require(false, {EServiceError::BadRequest, std::string("参数错误：") + Key});
}

bool ActionCall::RequireFound(bool bCondition)
{
    return bCondition || Require(false, {EServiceError::NotFound, "内容不存在或无权访问"});
}

Json ActionCall::Finish()
{
    if (Failure || Db.HasFailed()) {
        RemoveWrittenFiles();
        return Failure ? Failure->ToEnvelope() : WriteErrorOf(Db.IsDiskFull()).ToEnvelope();
    }
    if (!Db.Commit()) {
        RemoveWrittenFiles();
        return WriteErrorOf(Db.IsDiskFull()).ToEnvelope();
    }
    // The records name the files now: they stay.
    WrittenFiles.clear();
    return std::move(Reply);
}

const FServiceError& WriteErrorOf(bool bDiskFull)
{
    return bDiskFull ? DiskFullError : StorageError;
}

const FServiceError& FileWriteError()
{
    return WriteErrorOf(Files::LastWriteFailure() == Files::EWriteFailure::NoSpace);
}

qint64 ActionCall::ToNumber(std::string_view Digits, const char* Key)
{
    std::uint32_t Value = 0;
    const auto [End, Error] = std::from_chars(Digits.begin(), Digits.end(), Value);
    return RequireValid(Error == std::errc() && End == Digits.end(), Key) ? Value : 0;
}
