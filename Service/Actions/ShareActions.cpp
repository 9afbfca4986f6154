#include "Platform/Core/Config.h"
#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Store/Items.h"

#include <QDate>

namespace Actions {
namespace {

// Codes are read aloud and typed, so look-alikes such as 0 and O are left out.
constexpr QStringView CodeAlphabet = u"23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz";
constexpr int CodeLength = 8;

std::optional<std::string> ReadLastDay(ActionCall& Call)
{
    const std::optional<std::string_view> Text = Call.OptionalText("exp_date");
    if (!Text)
        return std::nullopt;
    const QDate Day = QDate::fromString(QString::fromUtf8(*Text), "yyyy-MM-dd");
    Call.RequireValid(Day.isValid(), "exp_date");
    return Day.toString(Qt::ISODate).toStdString();
}

} // namespace

void CreateShare(ActionCall& Call)
{
    const qint64 Id = Call.Number("file_id");
    const std::optional<std::string> LastDay = ReadLastDay(Call);
    Call.RequireFound(Items::IsOwnedBy(Call.Db, Call.User(), EKind::Solution, Id));
    while (!Call.HasFailed()) {
        const std::string Code = Config::RandomText(CodeLength, CodeAlphabet).toStdString();
        if (Call.Db.Run("INSERT OR IGNORE INTO shares VALUES (?, ?, ?)", Code, Id, LastDay)) {
            Call.Reply["share_code"] = Code;
            return;
        }
    }
}

void ViewShare(ActionCall& Call)
{
    constexpr Sql Select = R"(
        SELECT id AS file_id, name, logo, file FROM shares JOIN items ON id = shares.item_id JOIN documents USING (item_id)
        WHERE code = ? AND recycle_id IS NULL AND (last_day IS NULL OR last_day >= date('now', 'localtime')))";
    std::optional<Json> Solution = Call.Db.Row(Select, Call.Text("share_code"));
    if (Call.Require(Solution.has_value(), {EServiceError::NotFound, "分享码不存在或已过期"}))
        Call.Reply["files"] = std::move(*Solution);
}

} // namespace Actions
