#pragma once

#include "ModuleBase/Input/InputFunction.h"
#include "Platform/Core/Json.h"

// The numbers reach the loader's progress codes.
enum class EPayloadResult { Usable = 0, NotAnObject = 1, Undecodable = 2 };

// A user's configuration as the server and the local file hold it: a version, and a settings document packed into a
// payload. Members that this build does not know are kept. Docs/UserConfiguration.md has the format.
class FUserConfig {
public:
    FUserConfig() = default;
    static FUserConfig FromServer(Json Object);
    // Nothing when the file is missing or damaged.
    static std::optional<FUserConfig> Load(const QString& Path);
    void Save(const QString& Path) const;

    QString GetVersion() const;
    QString GetPayload() const;

    // The document is an empty object unless the payload holds one.
    std::pair<Json, EPayloadResult> ReadDocument() const;
    // Says whether that changed the payload.
    bool WriteDocument(const Json& Document);

    // The payload has changed since the server last had it. The mark is saved with the rest, so it outlives the level,
    // the run and a failed upload.
    bool NeedsUpload() const;
    void NoteUpload(const QString& SentPayload, const QString& NewVersion);

private:
    explicit FUserConfig(Json InObject) : Object(std::move(InObject)) {}

    Json Object = Json::object();
};

// The section "Keyboard" of the document: a text such as "SC-F" for each action, or an empty one for no key.
namespace KeyboardSection {

// Members that name no action, or hold no binding, are dropped.
FInputKeyChordMap Read(const Json& Section);
Json Write(const FInputKeyChordMap& Bindings);

} // namespace KeyboardSection
