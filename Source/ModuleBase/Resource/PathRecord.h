#pragma once

#include <QString>

#include <atomic>
#include <optional>

// An asset is named by its content path, a texture by its address, a custom file by its path below the content root.
enum class EResourceKind { Asset = 1, Texture, Custom };

enum class EResourceState { New, Queued, Downloading, Ready, Failed };

// Along X and Y: 0 wrap, 1 clamp, 2 mirror, 3 the default.
struct FResourceTextureOption {
    int WrapX = 0;
    int WrapY = 0;
};

// What one request asks for, and how far its file has come.
struct PathRecord {
    bool IsOver() const { return State == EResourceState::Ready || State == EResourceState::Failed; }

    EResourceKind Kind = EResourceKind::Asset;
    QString Path;
    std::optional<FResourceTextureOption> TextureOption;
    std::atomic<EResourceState> State = EResourceState::New;
};
