#include "Service/Http/Router.h"

#include "Platform/Signing/UrlSigning.h"
#include "Service/Actions/ActionTable.h"
#include "Service/Http/HttpServer.h"
#include "Service/Http/PanoramaPage.h"
#include "Service/Http/RequestBody.h"
#include "Service/Remote/RemoteHost.h"
#include "Service/Store/Accounts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int StatusOk = 200;
constexpr std::size_t MinDrainBytes = 1 << 20;
constexpr const char* OriginalTypeHeader = "Original-Content-Type";

const FServiceError MissingFileError{EServiceError::NotFound, "文件不存在"};

const std::map<QString, const char*> MediaTypeBySuffix{{"png", "image/png"},
                                                       {"jpg", "image/jpeg"},
                                                       {"webp", "image/webp"},
                                                       {"bmp", "image/bmp"},
                                                       {"json", "application/json"}};

constexpr std::size_t RemoteBodyBytes = 4 << 10;

// As it travelled, without the query and the leading slashes.
std::string_view EscapedPath(std::string_view Target)
{
    const std::string_view Path = Target.substr(0, Target.find('?'));
    return Path.substr(std::min(Path.find_first_not_of('/'), Path.size()));
}

std::string_view EscapedPath(const httplib::Request& Request)
{
    return EscapedPath(Request.target);
}

bool IsWebAction(const httplib::Request& Request)
{
    return EscapedPath(Request).starts_with("Velora-");
}

void SendJson(httplib::Response& Response, int Status, const Json& Value)
{
    Response.status = Status;
    Response.body = Value.dump(-1, ' ', false, Json::error_handler_t::replace);
    Response.set_header("Content-Type", "application/json");
}

// An action reports in its envelope alone. On the other routes the code is also the HTTP status.
void SendEnvelope(const httplib::Request& Request, httplib::Response& Response, const Json& Envelope)
{
    const int Code = Envelope["err_code"];
    SendJson(Response, Code == 0 || IsWebAction(Request) ? StatusOk : Code, Envelope);
}

std::string MakeLoginCookie(const std::string& Token, bool bSecure)
{
    return "VeloraLogin=" + Token + "; Path=/; HttpOnly; SameSite=Strict" + (bSecure ? "; Secure" : "");
}

// What exceeds the limit is read and dropped, since a client that is still sending would miss the reply. But only so
// much, since a client may claim and send any length.
std::optional<FServiceError> ReadBody(const httplib::ContentReader& Reader, std::size_t Limit, std::string& Body)
{
    const std::size_t DrainLimit = Router::DrainLimit(Limit);
    std::size_t Received = 0;
    const bool bComplete = Reader([&](const char* Bytes, std::size_t Size) {
        Received += Size;
        if (Received <= Limit)
            Body.append(Bytes, Size);
        return Received <= DrainLimit;
    });
    if (Received > Limit)
        return FServiceError{EServiceError::TooLarge, "请求内容过大"};
    if (!bComplete)
        return FServiceError{EServiceError::BadRequest, "请求不完整"};
    return std::nullopt;
}

} // namespace

Router::Router(Database& Records, FRouterSettings Settings)
    : Records(Records), Settings(std::move(Settings)), Files(this->Settings.DataDir)
{
}

void Router::Get(const httplib::Request& Request, httplib::Response& Response) const
{
    if (IsWebAction(Request))
        RunAction(Request, Response, nullptr);
    else if (!PanoramaPage::Serve(EscapedPath(Request), Response))
        SendFile(Request, Response);
}

void Router::Post(const httplib::Request& Request, httplib::Response& Response,
                  const httplib::ContentReader& Reader) const
{
    if (Settings.Remote && EscapedPath(Request) == "create")
        return CreateRemoteSession(Request, Response, Reader);
    RunAction(Request, Response, &Reader);
}

std::string Router::ReadLoginCookie(const std::string& CookieHeader)
{
    static const QRegularExpression Cookie(R"((?:\A|;)\s*VeloraLogin=(\w+))");
    return Cookie.match(QString::fromStdString(CookieHeader)).captured(1).toStdString();
}

// The reply is the bare port, which is all that its caller reads.
void Router::CreateRemoteSession(const httplib::Request& HttpRequest, httplib::Response& Response,
                                 const httplib::ContentReader& Reader) const
{
    constexpr int StatusBadRequest = 400;
    constexpr int StatusForbidden = 403;
    constexpr int StatusUnavailable = 503;
    std::optional<qint64> Owner;
    {
        Transaction Db(Records, EDatabaseAccess::Read);
        Owner = Accounts::FindSignedInUser(Db, ReadLoginCookie(HttpRequest.get_header_value("Cookie")));
    }
    std::string Body;
    const std::optional<Json> Request =
        ReadBody(Reader, RemoteBodyBytes, Body) ? std::nullopt : JsonUtil::ParseObject(QString::fromStdString(Body));
    const Json* UserKey = Request ? JsonUtil::Find(*Request, "uid") : nullptr;
    if (!UserKey || !UserKey->is_string() || !RemoteHost::IsValidKey(UserKey->get<std::string>())) {
        Response.status = StatusBadRequest;
        return Response.set_content("A user key of letters and digits is needed", "text/plain; charset=utf-8");
    }
    if (!Owner || !RemoteHost::IsOwnKey(*Owner, UserKey->get<std::string>())) {
        Response.status = StatusForbidden;
        return Response.set_content("Only its signed-in owner may stream under this key", "text/plain; charset=utf-8");
    }
    const std::optional<int> Port = Settings.Remote->Create(*Owner, UserKey->get<std::string>());
    Response.status = Port ? StatusOk : StatusUnavailable;
    Response.set_content(Port ? std::to_string(*Port) : "No ports are free", "text/plain; charset=utf-8");
}

std::size_t Router::MostBodyBytes(std::string_view Method, std::string_view Target) const
{
    if (Method != "POST")
        return 0;
    const std::string_view Path = EscapedPath(Target);
    if (Settings.Remote && Path == "create")
        return RemoteBodyBytes;
    const FAction* Action = FindAction(Path);
    return Action && Action->Method == Method ? Action->MaxBodyBytes : 0;
}

bool Router::IsSignIn(std::string_view Method, std::string_view Target)
{
    return Method == "POST" && EscapedPath(Target) == "Velora-login";
}

std::size_t Router::DrainLimit(std::size_t Limit)
{
    return Limit + std::max(Limit, MinDrainBytes);
}

void Router::Prepare(httplib::Request& Request)
{
    // It would parse forms itself.
    Request.headers.erase(OriginalTypeHeader);
    Request.headers.emplace(OriginalTypeHeader, Request.get_header_value("Content-Type"));
    Request.headers.erase("Content-Type");
    // It would compress documents that are compressed already, and unpack a body to any size.
    Request.headers.erase("Accept-Encoding");
    Request.headers.erase("Content-Encoding");
    // It would not check a range against the length of a file.
    Request.ranges.clear();
    // It would wait for the connection to close.
    if (!Request.has_header("Content-Length") && !Request.has_header("Transfer-Encoding"))
        Request.set_header("Content-Length", "0");
}

void Router::ExplainError(httplib::Response& Response)
{
    if (Response.body.empty())
        SendJson(Response, Response.status, FServiceError{EServiceError::BadRequest, "无法处理该请求"}.ToEnvelope());
}

void Router::RunAction(const httplib::Request& Request, httplib::Response& Response,
                       const httplib::ContentReader* Reader) const
{
    FCallContext Context{Records,
                         Files,
                         Settings.bCreatesAccounts,
                         Settings.BaseUrl,
                         ReadLoginCookie(Request.get_header_value("Cookie")),
                         {},
                         Request.remote_addr};
    const FAction* Action = FindAction(EscapedPath(Request));
    const std::optional<FServiceError> Refusal = Admit(Action, Request, Context);

    std::string Body;
    const auto BodyError = Reader ? ReadBody(*Reader, Refusal ? 0 : Action->MaxBodyBytes, Body) : std::nullopt;
    if (const std::optional<FServiceError> Error = Refusal ? Refusal : BodyError)
        return SendEnvelope(Request, Response, Error->ToEnvelope());
    std::optional<ParameterMap> Parameters = ParseRequestBody(Request.get_header_value(OriginalTypeHeader), Body);
    if (!Parameters)
        return SendEnvelope(Request, Response, FServiceError{EServiceError::BadRequest, "请求格式错误"}.ToEnvelope());

    ActionCall Call(Context, Action->Access, std::move(*Parameters));
    Action->Run(Call);
    SendEnvelope(Request, Response, Call.Finish());
    if (!Call.HasFailed() && Call.LoginToken != Context.LoginToken)
        Response.set_header("Set-Cookie", MakeLoginCookie(Call.LoginToken, Settings.bSecure));
}

std::optional<FServiceError> Router::Admit(const FAction* Action, const httplib::Request& Request,
                                           FCallContext& Context) const
{
    if (!Action || Action->Method != Request.method)
        return FServiceError{EServiceError::NotFound, "未知的操作"};

    Transaction Db(Records, EDatabaseAccess::Read);
    Context.UserId = Accounts::FindSignedInUser(Db, Context.LoginToken);
    if (Db.HasFailed())
        return StorageError;
    if (!Context.UserId && Action->Callers == EActionCallers::SignedIn)
        return FServiceError{EServiceError::SignedOut, "登录已失效，请重新登录"};
    return std::nullopt;
}

void Router::SendFile(const httplib::Request& Request, httplib::Response& Response) const
{
    const QString Escaped = QString::fromUtf8(EscapedPath(Request));
    const QFileInfo Info(
        Files.Locate(QString::fromUtf8(QByteArray::fromPercentEncoding(Escaped.toUtf8()))).value_or(""));
    const QString Suffix = Info.suffix().toLower();

    const QString AuthKey = QString::fromStdString(Request.get_param_value("auth_key"));
    if ((Suffix == "pak" || Suffix == "uasset") &&
        !UrlSigning::IsValidAuthKey(AuthKey, Escaped, Settings.UrlSigningKey, QDateTime::currentSecsSinceEpoch()))
        return SendEnvelope(Request, Response,
                            FServiceError{EServiceError::Forbidden, "下载签名无效或已过期"}.ToEnvelope());

    const int File = Info.isFile() ? open(QFile::encodeName(Info.filePath()).constData(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat Status {};
    if (File < 0 || fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode)) {
        if (File >= 0)
            close(File);
        return SendEnvelope(Request, Response, MissingFileError.ToEnvelope());
    }
    const auto MediaType = MediaTypeBySuffix.find(Suffix);
    HttpServer::SendFile(Response, File, static_cast<std::size_t>(Status.st_size),
                         MediaType == MediaTypeBySuffix.end() ? "application/octet-stream" : MediaType->second);
}
