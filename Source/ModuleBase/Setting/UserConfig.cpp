#include "ModuleBase/Setting/UserConfig.h"

#include "Common/Storage/StorageUnit.h"
#include "ModuleBase/Storage/SaveHelper.h"

namespace {

constexpr const char* VersionKey = "version";
constexpr const char* PayloadKey = "value";
constexpr const char* UnsentKey = "unsent";

} // namespace

FUserConfig FUserConfig::FromServer(Json Object)
{
    Object.erase("user_id");
    return FUserConfig(std::move(Object));
}

std::optional<FUserConfig> FUserConfig::Load(const QString& Path)
{
    QString Text;
    SaveHelper::ReadCipherFile(Path, Text);
    std::optional<Json> Object = JsonUtil::ParseObject(Text);
    return Object ? std::optional(FUserConfig(std::move(*Object))) : std::nullopt;
}

void FUserConfig::Save(const QString& Path) const
{
    SaveHelper::WriteCipherFile(Path, JsonUtil::ToText(Object));
}

QString FUserConfig::GetVersion() const
{
    return JsonUtil::FindString(Object, VersionKey).value_or("");
}

QString FUserConfig::GetPayload() const
{
    return JsonUtil::FindString(Object, PayloadKey).value_or("");
}

std::pair<Json, EPayloadResult> FUserConfig::ReadDocument() const
{
    const QString Payload = GetPayload();
    const QString Text = StorageUnit::UncompressFromBase64(Payload, ECompressionFormat::Gzip);
    if (Text.isEmpty())
        return {Json::object(), Payload.isEmpty() ? EPayloadResult::Usable : EPayloadResult::Undecodable};
    const std::optional<Json> Document = JsonUtil::ParseObject(Text);
    return {Document.value_or(Json::object()), Document ? EPayloadResult::Usable : EPayloadResult::NotAnObject};
}

bool FUserConfig::WriteDocument(const Json& Document)
{
    const QString Payload = StorageUnit::CompressToBase64(JsonUtil::ToText(Document), ECompressionFormat::Gzip);
    if (Payload == GetPayload())
        return false;
    Object[PayloadKey] = Payload;
    Object[UnsentKey] = true;
    return true;
}

bool FUserConfig::NeedsUpload() const
{
    return Object.contains(UnsentKey);
}

void FUserConfig::NoteUpload(const QString& SentPayload, const QString& NewVersion)
{
    Object[VersionKey] = NewVersion;
    if (SentPayload == GetPayload())
        Object.erase(UnsentKey);
}

namespace KeyboardSection {
namespace {

constexpr QChar Separator = u'-';
constexpr std::pair<QChar, bool FInputKeyChord::*> ModifierLetters[] = {
    {u'S', &FInputKeyChord::bShift}, {u'C', &FInputKeyChord::bCtrl}, {u'A', &FInputKeyChord::bAlt}};

std::shared_ptr<FInputKeyChord> ReadChord(const QString& Text)
{
    auto Chord = std::make_shared<FInputKeyChord>();
    Chord->Key = FKey{Text.section(Separator, 1)};
    for (const auto& [Letter, Flag] : ModifierLetters)
        (*Chord).*Flag = Text.section(Separator, 0, 0).contains(Letter, Qt::CaseInsensitive);
    return Chord;
}

QString WriteChord(const FInputKeyChord& Chord)
{
    QString Letters;
    for (const auto& [Letter, Flag] : ModifierLetters)
        if (Chord.*Flag)
            Letters += Letter;
    return Letters + Separator + Chord.Key.Name;
}

} // namespace

FInputKeyChordMap Read(const Json& Section)
{
    FInputKeyChordMap Bindings;
    for (const auto& [Name, Value] : Section.items()) {
        const auto Action = EnumFromName<EInputActionType>(QString::fromStdString(Name).remove("EInputActionType::"));
        const QString Text = JsonUtil::AsString(Value).value_or("");
        if (Action && (Text.isEmpty() || Text.contains(Separator)))
            Bindings[*Action] = Text.isEmpty() ? nullptr : ReadChord(Text);
    }
    return Bindings;
}

Json Write(const FInputKeyChordMap& Bindings)
{
    Json Section = Json::object();
    for (const auto& [Action, Chord] : Bindings)
        Section[EnumName(Action).toStdString()] = Chord ? WriteChord(*Chord) : QString();
    return Section;
}

} // namespace KeyboardSection
